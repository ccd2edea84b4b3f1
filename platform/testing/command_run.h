// A command run by the shell from a folder, with what it wrote there.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/test_files.h"

namespace platform::testing {

struct CommandResult {
  int status = -1;  // -1 when a signal ended it
  std::string out;
  std::string err;
};

// Runs `command` from `folder`; its output and errors land in out.txt and
// err.txt there, which are read back.
inline CommandResult RunFromFolder(const std::filesystem::path& folder,
                                   const std::string& command) {
  const std::string line = "cd '" + folder.string() + "' && " + command + " >out.txt 2>err.txt";
  const int raw = std::system(line.c_str());
  CommandResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(folder / "out.txt");
  result.err = ReadFile(folder / "err.txt");
  return result;
}

}  // namespace platform::testing
