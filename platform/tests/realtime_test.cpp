#include "platform/host/realtime.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <thread>

namespace platform {
namespace {

// On its own thread, as the live clock's: the test runner keeps its priority.
TEST(Realtime, TheThreadRunsFifoAtALowPriorityWhereAllowedElseSaysWhy) {
  std::thread([] {
    const std::string refused = ScheduleRealtime();
    int policy = -1;
    sched_param param{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &param), 0);
    if (refused.empty()) {
      EXPECT_TRUE(RealtimeAllowed());
      EXPECT_EQ(policy, SCHED_FIFO);
      EXPECT_GE(param.sched_priority, 1);
      EXPECT_LT(param.sched_priority, 50) << "below the kernel's interrupt threads";
    } else {
      EXPECT_EQ(policy, SCHED_OTHER) << refused;
    }
  }).join();
}

}  // namespace
}  // namespace platform
