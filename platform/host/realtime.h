// Real-time scheduling for the live clock's thread: SCHED_FIFO at a low
// priority, so a loaded machine does not make the pacer's due times late,
// and the process's memory locked, so no page has to come back from swap.
#pragma once

#include <string>

namespace platform {

enum class RealtimeChoice { Auto, On, Off };

// Whether the system lets this process ask: root, or an RLIMIT_RTPRIO above 0.
bool RealtimeAllowed();

// Puts the calling thread on SCHED_FIFO; empty, or why the system refused.
std::string ScheduleRealtime();
// Locks the process's pages as they are used; empty, or why it was refused.
std::string LockMemory();

}  // namespace platform
