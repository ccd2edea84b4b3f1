#include "platform/leave_request.h"

#include <csignal>

#include "platform/program_exit.h"

namespace platform {

volatile std::sig_atomic_t detail::leave_status = 0;

using detail::leave_status;

void RequestLeave(int status) noexcept {
  // The first request names the status; a second Ctrl+C does not change it.
  if (leave_status == 0) leave_status = status;
}

int LeaveStatus() noexcept {
  return leave_status;
}

void LeaveIfRequested() {
  if (LeaveRequested()) throw ProgramExit{LeaveStatus(), ""};
}

void ClearLeaveRequest() noexcept {
  leave_status = 0;
}

}  // namespace platform
