// The clock service of the host: the time of day, the date and time texts
// and the waits, all from the start time plus emulated time.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/host/civil_time.h"
#include "sim/emulated_time.h"

namespace platform {

class Host;

class HostClock : public Clock {
 public:
  HostClock(Host& host, const CivilTime& start);

  float SecondsSinceMidnight() override;
  std::string TimeText() override;
  std::string DateText() override;
  void PauseSeconds(int seconds) override;
  void Delay(double seconds) override;
  void WaitBriefly(double deadline_seconds) override;
  double MonotonicSeconds() override;
  void WaitingForOperator(bool waiting) override;

  // The time-of-day clock's ticks since midnight at emulated time `at`.
  std::int64_t TicksAt(sim::Nanoseconds at) const;
  // The emulated time of the next tick after `at`.
  sim::Nanoseconds NextTickAfter(sim::Nanoseconds at) const;
  CivilTime Now() const;

 private:
  struct TickReading {
    std::int64_t ticks;
    sim::Nanoseconds next_at;  // when the clock shows the next tick
  };
  std::int64_t InDayNanoseconds(sim::Nanoseconds at) const;
  static std::int64_t TicksIn(std::int64_t in_day_nanoseconds);
  // The tick shown at `at` and when the next is: one reading for both.
  TickReading ReadTick(sim::Nanoseconds at) const;

  Host& host_;
  std::int64_t start_serial_;
  // The start's time of day, in nanoseconds.
  std::int64_t start_in_day_;
  std::uint64_t last_read_stamp_ = ~0ULL;
  // The tick read last, its seconds, and when the clock shows the next: until
  // then a read needs no arithmetic.
  std::int64_t last_ticks_ = -1;
  float last_reading_ = -1;
  sim::Nanoseconds next_tick_at_ = 0;
};

}  // namespace platform
