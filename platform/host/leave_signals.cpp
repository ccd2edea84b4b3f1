#include "platform/host/leave_signals.h"

#include <signal.h>

#include <initializer_list>

#include "platform/leave_request.h"

namespace platform {

namespace {

extern "C" void RequestLeaveOnSignal(int signal_number) {
  RequestLeave(signal_number == SIGINT ? kExitInterrupted : 128 + signal_number);
}

}  // namespace

void CatchLeaveSignals() {
  struct sigaction action {};
  action.sa_handler = RequestLeaveOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

}  // namespace platform
