// The program run headless on a keys file, as the session tests run it; the
// test target defines GDL_BINARY, the program built beside it.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Runs the program with `folder` as its own, from the start the golden files
// were made at (or, without `fixed_start`, whatever start the options give);
// what it shows goes to stdout.txt there and what it reports to stderr.txt.
// Its exit status, or -1 when a signal ended it.
inline int RunHeadless(const std::filesystem::path& folder, const std::string& keys,
                       const std::string& options, bool fixed_start = true) {
  std::ofstream(folder / "keys.txt") << keys;
  const std::string command =
      std::string(GDL_BINARY) + " --display headless --dir " + folder.string() +
      (fixed_start ? " --start 2000-03-15T10:20:30" : "") + " --keys " +
      (folder / "keys.txt").string() + " " + options + " > " + (folder / "stdout.txt").string() +
      " 2> " + (folder / "stderr.txt").string();
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
