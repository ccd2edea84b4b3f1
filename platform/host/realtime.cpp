#include "platform/host/realtime.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// Low among real-time priorities: above every ordinary process, below the
// kernel's interrupt threads (50) and anything an administrator set higher.
constexpr int kPriority = 5;

rlim_t SoftLimit(int resource) {
  rlimit limit{};
  return ::getrlimit(resource, &limit) == 0 ? limit.rlim_cur : 0;
}
}  // namespace

bool RealtimeAllowed() {
  return ::geteuid() == 0 || SoftLimit(RLIMIT_RTPRIO) > 0;
}

std::string ScheduleRealtime() {
  int priority = kPriority;
  if (::geteuid() != 0) {
    const rlim_t allowed = SoftLimit(RLIMIT_RTPRIO);
    if (allowed == 0) return "not root and RLIMIT_RTPRIO is 0 (see limits.conf rtprio)";
    if (allowed != RLIM_INFINITY) priority = std::min(priority, static_cast<int>(allowed));
  }
  sched_param param{};
  param.sched_priority = priority;
  const int error = ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param);
  if (error != 0) return std::string("SCHED_FIFO refused: ") + std::strerror(error);
  return "";
}

std::string LockMemory() {
  // Pages are locked as they are touched, so the resident size stays what
  // the program uses. Future mappings are locked too only where no limit can
  // make a later allocation fail.
  int flags = MCL_CURRENT | MCL_ONFAULT;
  if (::geteuid() == 0 || SoftLimit(RLIMIT_MEMLOCK) == RLIM_INFINITY) flags |= MCL_FUTURE;
  if (::mlockall(flags) != 0) return std::string("memory not locked: ") + std::strerror(errno);
  return "";
}

}  // namespace platform
