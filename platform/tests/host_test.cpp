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

// A read that follows work shows the tick of its own moment, also just
// before and at a tick's end and across midnight.
TEST(HostClock, AReadingIsTheTickOfItsMoment) {
  // A script still waiting, so the hour it runs is no session run out.
  testing::TestHost test("wait 100000\n", CivilTime{2000, 3, 15, 23, 59, 59});
  Host& host = test.host();
  const auto seconds_of = [](std::int64_t ticks) {
    return static_cast<float>(static_cast<double>(ticks) * 65536.0 / 1193182.0);
  };
  const auto expect_reading_of_now = [&] {
    test.video().Print("x");  // work, so the read does not wait for a tick
    const sim::Nanoseconds moment = host.machine().Now();
    SCOPED_TRACE(moment);
    EXPECT_EQ(Time().SecondsSinceMidnight(), seconds_of(host.clock().TicksAt(moment)));
  };
  const sim::Nanoseconds steps[] = {1,
                                    5 * sim::kMicrosecond,
                                    40 * sim::kMillisecond,
                                    1,
                                    300 * sim::kMillisecond,
                                    sim::kSecond,
                                    sim::kSecond,
                                    7 * sim::kMillisecond,
                                    3600 * sim::kSecond};
  for (const sim::Nanoseconds step : steps) {
    // On by the step, then to the next tick, and to just before the one
    // after; a read itself takes a few microseconds.
    host.machine().Spend(step);
    expect_reading_of_now();
    for (const sim::Nanoseconds from_tick : {0, -1}) {
      host.machine().Spend(host.clock().NextTickAfter(host.machine().Now()) + from_tick -
                           host.machine().Now());
      expect_reading_of_now();
    }
  }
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
