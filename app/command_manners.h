// What every command of the project does alike: --version, and the exit
// statuses at the end of --help.
#pragma once

#include <CLI/CLI.hpp>

#include <span>
#include <string>

namespace app {

struct ExitStatus {
  int status;
  const char* meaning;
};

// The project's version, and the checkout it was built from when there was one.
std::string VersionText(const std::string& command);
void AddCommandManners(CLI::App& cli, const std::string& command,
                       std::span<const ExitStatus> statuses);

inline constexpr ExitStatus kProgramExitStatuses[] = {
    {0, "the program ended"},
    {1, "a platform error: a file or the printer could not be written"},
    {2,
     "a fatal error of the driver or the windows, a bad command line, or an optional part not "
     "installed"},
    {3, "the keys file ran out before the program ended"},
    {4, "an until step of the keys file failed"},
    {130, "Ctrl+C, or the window was closed"},
};

}  // namespace app
