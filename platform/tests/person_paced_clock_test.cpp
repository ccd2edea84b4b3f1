// The fast clock with a person at the keyboard: the program's own timed
// waits jump, the waits for the person follow the wall clock (a fake one
// here, moved on by the host's sleeps), so the calendar stays the person's.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/host/host.h"
#include "platform/keyboard.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"

namespace platform {
namespace {

constexpr sim::Nanoseconds kHour = 3600 * sim::kSecond;

// Types its keys once the wall clock reaches `types_at`; a clock that
// jumps through the wait gets them an hour of emulated time later instead.
class PersonAtKeyboard : public InputSource {
 public:
  PersonAtKeyboard(Host& host, const sim::Nanoseconds& wall, sim::Nanoseconds types_at,
                   std::string keys)
      : host_(host), wall_(wall), types_at_(types_at), keys_(std::move(keys)) {}

  void Pump() override {
    if (typed_ || (wall_ < types_at_ && host_.machine().Now() < types_at_ + kHour)) return;
    for (const char c : keys_) host_.PushKey(std::string(1, c));
    typed_ = true;
  }
  bool Exhausted() const override { return false; }

 private:
  Host& host_;
  const sim::Nanoseconds& wall_;
  sim::Nanoseconds types_at_;
  std::string keys_;
  bool typed_ = false;
};

class PersonPacedClock : public ::testing::Test {
 protected:
  // Half an hour before midnight; the person types two hours later.
  PersonPacedClock()
      : test_("", CivilTime{2026, 12, 31, 23, 30, 0}),
        person_(test_.host(), wall_, 2 * kHour, "AB123\r") {
    Host& host = test_.host();
    host.AddInputSource(&person_);
    host.SetPersonAtKeyboard(true);
    host.machine().SetWallClock([this] { return wall_; });
    host.machine().SetLiveSleeper([this](sim::Nanoseconds timeout) { wall_ += timeout; });
  }

  double EmulatedSeconds() { return sim::ToSeconds(test_.host().machine().Now()); }

  testing::TestHost test_;
  sim::Nanoseconds wall_ = 0;
  PersonAtKeyboard person_;
};

TEST_F(PersonPacedClock, ADateTakenAfterTheWaitForALineIsTheWallClocksDate) {
  EXPECT_EQ(Keys().ReadLine(), "AB123");
  EXPECT_EQ(Time().DateText(), "01-01-2027");
  EXPECT_EQ(Time().TimeText().substr(0, 5), "01:30");
  EXPECT_NEAR(sim::ToSeconds(wall_), 2 * 3600, 0.1);
}

TEST_F(PersonPacedClock, TheProgramsOwnPausesStillJump) {
  Time().PauseSeconds(30);
  const float start = Time().SecondsSinceMidnight();
  while (Time().SecondsSinceMidnight() - start < 5) {
  }
  EXPECT_NEAR(EmulatedSeconds(), 35, 0.2);
  EXPECT_EQ(wall_, 0) << "no wall time passed";
}

TEST_F(PersonPacedClock, TheWaitForTheOperatorToActKeepsTheWallClocksPace) {
  Time().PauseSeconds(30);  // jumps: the wall clock takes over from here
  Time().WaitingForOperator(true);
  const float start = Time().SecondsSinceMidnight();
  while (Time().SecondsSinceMidnight() - start < 5) {
  }
  Time().WaitingForOperator(false);
  EXPECT_NEAR(sim::ToSeconds(wall_), 5, 0.2);
  EXPECT_NEAR(EmulatedSeconds(), 35, 0.2);
}

}  // namespace
}  // namespace platform
