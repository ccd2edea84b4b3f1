// What every command of the project does alike: --version, the exit statuses
// at the end of --help, and its name before its command-line errors.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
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
// Runs a command's body. An exception that escapes it (memory exhausted, a
// fault of the system's own) is said on standard error as the command's
// error and ends it with `failure_status`, never with an abort.
int RunGuarded(const std::string& command, int failure_status, const std::function<int()>& body);

inline constexpr ExitStatus kProgramExitStatuses[] = {
    {0, "the program ended"},
    {1, "a platform error: a file or the printer could not be written"},
    {2,
     "a fatal error of the driver or the windows, a bad command line, the folder in use, or an "
     "optional part not installed"},
    {3, "the keys file ran out before the program ended"},
    {4, "an until step of the keys file failed"},
    {130, "Ctrl+C, or the window was closed"},
    {129, "SIGHUP (128 + the signal's number)"},
    {143, "SIGTERM (128 + the signal's number)"},
};

}  // namespace app
