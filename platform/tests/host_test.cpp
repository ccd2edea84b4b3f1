#include "platform/host/host.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/leave_request.h"
#include "platform/mouse.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"

namespace platform {
namespace {

TEST(HostClock, TimeOfDayCountsTicksSinceMidnightAndRestartsThere) {
  testing::TestHost test("", CivilTime{2000, 3, 15, 23, 59, 59});
  HostClock& clock = test.host().clock();
  const auto ticks = clock.TicksAt(0);
  EXPECT_EQ(ticks, static_cast<std::int64_t>(86399.0 * 1193182.0 / 65536.0));
  EXPECT_EQ(clock.TicksAt(2 * sim::kSecond), static_cast<std::int64_t>(1.0 * 1193182.0 / 65536.0));
  const auto next = clock.NextTickAfter(0);
  EXPECT_EQ(clock.TicksAt(next), ticks + 1);
  EXPECT_EQ(clock.TicksAt(next - 1), ticks);
  test.host().machine().Spend(2 * sim::kSecond);
  EXPECT_EQ(Time().DateText(), "03-16-2000");
  EXPECT_EQ(Time().TimeText(), "00:00:01");
}

TEST(HostClock, ReadingsHaveTheTickResolution) {
  testing::TestHost test("", CivilTime{2000, 3, 15, 0, 0, 0});
  const float first = Time().SecondsSinceMidnight();
  float now = first;
  while (now == first) now = Time().SecondsSinceMidnight();
  EXPECT_NEAR(now - first, 65536.0 / 1193182.0, 1e-4);
}

TEST(HostKeyboard, EmptyPollsLetTimePassAndKeysComeAsBytes) {
  testing::TestHost test("wait 1\nkey Up\nkey a\n");
  std::string key;
  int polls = 0;
  while ((key = Keys().ReadPending()).empty()) ++polls;
  EXPECT_EQ(key, std::string("\0H", 2));
  EXPECT_LT(polls, 100);  // about one poll per clock tick while idle
  EXPECT_EQ(Keys().ReadPending(), "a");
}

TEST(HostClock, PauseEndsEarlyOnAKeyAndLeavesItWaiting) {
  testing::TestHost test("wait 2\nkey z\n");
  const auto before = test.host().machine().Now();
  Time().PauseSeconds(10);
  EXPECT_NEAR(sim::ToSeconds(test.host().machine().Now() - before), 2.0, 0.1);
  EXPECT_EQ(Keys().ReadPending(), "z");
  Time().PauseSeconds(1);
  EXPECT_NEAR(sim::ToSeconds(test.host().machine().Now() - before), 3.0, 0.1);
}

// A leave request (a signal, the window closed) ends the program at its
// next wait, with the request's status.
TEST(HostLeave, ARequestEndsTheProgramAtItsNextWait) {
  testing::TestHost test("wait 5\nkey z\n");
  RequestLeave(143);
  const int status = test.Run([] { Keys().ReadWaiting(); });
  ClearLeaveRequest();
  EXPECT_EQ(status, 143);
  EXPECT_LT(test.host().machine().Now(), sim::kSecond) << "not after the key's wait";
}

TEST(HostMouse, MotionCountersClearOnReadAndTheButtonShows) {
  testing::TestHost test("mouse 0 25\nbutton down\nkey x\n");
  Keys().ReadWaiting();
  Mouse* mouse = MouseDriver();
  auto motion = mouse->Call(MouseRegisters{11, 0, 0, 0});
  EXPECT_EQ(motion.dx, 25);
  motion = mouse->Call(MouseRegisters{11, 0, 0, 0});
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(mouse->Call(MouseRegisters{3, 0, 0, 0}).bx & 1, 1);
}

}  // namespace
}  // namespace platform
