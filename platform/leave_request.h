// A person asked the program to end from outside it: Ctrl+C, SIGTERM, SIGHUP,
// or closing the window. Signal handlers and frontends only raise the flag;
// the host acts on it at its next service call, where the program's state is
// whole, so a recorded run that is not saved yet can still be rescued.
#pragma once

#include <chrono>
#include <csignal>

namespace platform {

namespace detail {
// The status a request names; 0 while there is none.
extern volatile std::sig_atomic_t leave_status;
}  // namespace detail

// Async-signal-safe. `status` is the exit status the program ends with
// (130 for Ctrl+C, 128 + the signal's number for a signal).
void RequestLeave(int status) noexcept;
// Inline: the host asks at every clock read and key poll.
inline bool LeaveRequested() noexcept {
  return detail::leave_status != 0;
}
int LeaveStatus() noexcept;
// For tests and for a host that starts over.
void ClearLeaveRequest() noexcept;

inline constexpr int kExitInterrupted = 130;

// The longest a blocking wait (a printer, a device, a command) runs before
// it looks at the request again: a signal may be taken by another thread
// and interrupt nothing here.
inline constexpr std::chrono::milliseconds kLeaveCheckInterval{50};

// Ends the program (ProgramExit with LeaveStatus()) once a leave was requested.
void LeaveIfRequested();

}  // namespace platform
