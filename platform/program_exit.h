// Ends the program from anywhere below main: the program's own end, a fatal
// error with its message, or the host stopping a scripted session.
#pragma once

#include <string>

namespace platform {

struct ProgramExit {
  int status = 0;
  std::string message;  // printed by the host on standard error when not empty
};

// Exit statuses of the host.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitServiceError = 1;
inline constexpr int kExitFatalError = 2;
inline constexpr int kExitScriptEnded = 3;
inline constexpr int kExitUntilFailed = 4;

}  // namespace platform
