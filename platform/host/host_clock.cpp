#include "platform/host/host_clock.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/host.h"

namespace platform {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kTickNumerator = 1193182;  // ticks = us * 1193182 / (65536 * 1e6)
constexpr std::int64_t kTickDenominatorUs = 65536LL * 1'000'000LL;
constexpr sim::Nanoseconds kReadCost = 5 * sim::kMicrosecond;
}  // namespace

HostClock::HostClock(Host& host, const CivilTime& start)
    : host_(host),
      start_serial_(ToSerialSeconds(start)),
      start_in_day_(start_serial_ % kSecondsPerDay * sim::kSecond) {}

std::int64_t HostClock::InDayNanoseconds(sim::Nanoseconds at) const {
  const std::int64_t day = kSecondsPerDay * sim::kSecond;
  return (start_in_day_ + at) % day;
}

std::int64_t HostClock::TicksAt(sim::Nanoseconds at) const {
  return TicksIn(InDayNanoseconds(at));
}

std::int64_t HostClock::TicksIn(std::int64_t in_day) {
  // Microseconds keep the product within 64 bits.
  return in_day / sim::kMicrosecond * kTickNumerator / kTickDenominatorUs;
}

sim::Nanoseconds HostClock::NextTickAfter(sim::Nanoseconds at) const {
  return ReadTick(at).next_at;
}

HostClock::TickReading HostClock::ReadTick(sim::Nanoseconds at) const {
  const std::int64_t in_day = InDayNanoseconds(at);
  const std::int64_t ticks = TicksIn(in_day);
  std::int64_t next_us = ((ticks + 1) * kTickDenominatorUs + kTickNumerator - 1) / kTickNumerator;
  // The clock restarts at midnight.
  next_us = std::min(next_us, kSecondsPerDay * 1'000'000);
  return {ticks, at + std::max<std::int64_t>(next_us * sim::kMicrosecond - in_day, 1)};
}

CivilTime HostClock::Now() const {
  return FromSerialSeconds(start_serial_ + host_.machine().Now() / sim::kSecond);
}

float HostClock::SecondsSinceMidnight() {
  host_.Pump();
  host_.CheckLimits();
  // Whether the clock shows a tick other than at the last read. A tick is
  // read a few times before the next: its seconds are worked out once. Each
  // tick shows other seconds, to the float's last digit.
  auto read_new_tick = [&] {
    const sim::Nanoseconds now = host_.machine().Now();
    if (now < next_tick_at_) return false;
    const auto [ticks, next_at] = ReadTick(now);
    next_tick_at_ = next_at;
    if (ticks == last_ticks_) return false;
    last_ticks_ = ticks;
    last_reading_ = static_cast<float>(static_cast<double>(ticks) * 65536.0 /
                                       static_cast<double>(kTickNumerator));
    return true;
  };
  if (!read_new_tick() && host_.WorkStamp() == last_read_stamp_) {
    // The foreground reads the clock again with nothing done in between: it
    // is waiting for the next tick.
    host_.IdleOnClock(next_tick_at_);
    read_new_tick();
  } else {
    host_.machine().Spend(kReadCost);
  }
  last_read_stamp_ = host_.WorkStamp();
  return last_reading_;
}

std::string HostClock::TimeText() {
  const CivilTime t = Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return text;
}

std::string HostClock::DateText() {
  const CivilTime t = Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

void HostClock::PauseSeconds(int seconds) {
  const sim::Nanoseconds deadline = host_.machine().Now() + seconds * sim::kSecond;
  host_.Pump();
  while (!host_.HasKey() && host_.machine().Now() < deadline) {
    host_.Idle(std::min(deadline, NextTickAfter(host_.machine().Now())));
  }
}

void HostClock::Delay(double seconds) {
  const sim::Nanoseconds deadline = host_.machine().Now() + sim::FromSeconds(seconds);
  while (host_.machine().Now() < deadline) host_.machine().IdleUntil(deadline);
}

void HostClock::WaitBriefly(double deadline_seconds) {
  host_.Pump();
  host_.CheckLimits();
  // At least a nanosecond, so a caller counting down to its deadline gets there.
  const auto wait = std::max<sim::Nanoseconds>(sim::FromSeconds(deadline_seconds), 1);
  host_.machine().IdleUntil(host_.machine().Now() + wait);
}

}  // namespace platform

namespace platform {

double HostClock::MonotonicSeconds() {
  return sim::ToSeconds(host_.machine().Now());
}

void HostClock::WaitingForOperator(bool waiting) {
  host_.SetOperatorAwaited(waiting);
}

}  // namespace platform
