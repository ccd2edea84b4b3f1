#include "sim/machine.h"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>

namespace sim {

namespace {
constexpr std::uint16_t kMasterPort = 0x20;
constexpr std::uint16_t kSlavePort = 0xA0;
constexpr std::uint8_t kEndOfInterrupt = 0x20;

Nanoseconds Monotonic() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Nanoseconds>(now.tv_sec) * kSecond + now.tv_nsec;
}

std::uint8_t VectorOfLine(int line) {
  return static_cast<std::uint8_t>(line < 8 ? 0x08 + line : 0x70 + (line - 8));
}
}  // namespace

Machine::Machine(ClockPolicy policy) : policy_(policy), rules_(policy) {
  wall_origin_ = Monotonic();
  // The live clock's sleeps end on their deadline, not up to the default
  // 50 us of timer slack after it.
  if (policy_ == ClockPolicy::Live) ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  Map(kMasterPort, 2, controllers_.master());
  Map(kSlavePort, 2, controllers_.slave());
  // The start-up code's handlers for the hardware lines: acknowledge and return.
  for (int line = 0; line < 16; ++line) {
    default_handlers_[line] = DefaultHandler{this, line};
    vectors_[VectorOfLine(line)] =
        VectorEntry{&Machine::UnexpectedInterrupt, &default_handlers_[line]};
  }
}

void Machine::UnexpectedInterrupt(void* context) {
  auto* handler = static_cast<DefaultHandler*>(context);
  if (handler->line >= 8) handler->machine->Out(kSlavePort, kEndOfInterrupt);
  handler->machine->Out(kMasterPort, kEndOfInterrupt);
}

Nanoseconds Machine::WallClockReading() const {
  return wall_clock_ ? wall_clock_() : Monotonic();
}

Nanoseconds Machine::WallNow() const {
  return WallClockReading() - wall_origin_;
}

void Machine::RestartWallClock() {
  wall_origin_ = WallClockReading() - now_;
}

void Machine::SetWallClock(WallClock clock) {
  wall_clock_ = std::move(clock);
  RestartWallClock();
}

void Machine::FollowRecordedClock(ClockPolicy recorded, std::vector<Nanoseconds> moments) {
  rules_ = recorded;
  following_ = true;
  recorded_moments_ = std::move(moments);
  next_recorded_ = 0;
}

void Machine::GoTo(Nanoseconds computed) {
  Nanoseconds target = computed;
  if (following_) {
    if (next_recorded_ < recorded_moments_.size()) {
      target = recorded_moments_[next_recorded_++];
    } else {
      following_ = false;
      rules_ = ClockPolicy::Fast;
    }
  }
  target = std::max(now_, target);
  RunUntil(target);
  // Told after the events up to it ran, so a recording lists their
  // conversions first.
  if (clock_observer_) clock_observer_(target);
}

Nanoseconds Machine::WallTarget() const {
  return following_ ? now_ : std::max(now_, WallNow());
}

void Machine::SleepUntil(Nanoseconds deadline) const {
  const Nanoseconds absolute = wall_origin_ + deadline;
  const timespec at{static_cast<time_t>(absolute / kSecond), static_cast<long>(absolute % kSecond)};
  // A signal ends the sleep early; the caller looks at the clock again.
  ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

std::uint8_t Machine::ReadCycle(std::uint16_t port) {
  Spend(kBusCycle);
  return ReadAndDispatch(bus_.Find(port));
}

void Machine::WriteCycle(std::uint16_t port, std::uint8_t value) {
  Spend(kBusCycle);
  WriteAndDispatch(bus_.Find(port), value);
}

std::uint8_t Machine::ReadAndDispatch(const PortMap::Route& route) {
  const std::uint8_t value = route.device->Read(route.offset);
  Dispatch();
  return value;
}

void Machine::WriteAndDispatch(const PortMap::Route& route, std::uint8_t value) {
  route.device->Write(route.offset, value);
  Dispatch();
}

std::uint16_t Machine::InWord(std::uint16_t port) {
  Spend(kBusCycle);
  const PortMap::Route& route = bus_.Find(port);
  const std::uint16_t value = route.device->ReadWord(route.offset);
  Dispatch();
  return value;
}

void Machine::OutWord(std::uint16_t port, std::uint16_t value) {
  Spend(kBusCycle);
  const PortMap::Route& route = bus_.Find(port);
  route.device->WriteWord(route.offset, value);
  Dispatch();
}

void Machine::SetInterruptFlag(bool enabled) {
  interrupt_flag_ = enabled;
  if (enabled) TakeInterrupts();
}

void Machine::RunUntil(Nanoseconds target) {
  while (events_.AnyDueBy(target)) {
    const Nanoseconds due = *events_.NextDue();
    if (policy_ == ClockPolicy::Live && lateness_observer_)
      lateness_observer_(due, WallNow() - due);
    now_ = std::max(now_, due);
    events_.RunDue(now_);
    TakeInterrupts();
  }
  now_ = std::max(now_, target);
}

void Machine::IdleOnWallClock(Nanoseconds target) {
  if (following_) {
    // The recorded clock says where the wait ended; nothing to sleep for.
    GoTo(target);
    return;
  }
  const Nanoseconds wall = WallNow();
  if (target > wall) {
    if (live_sleeper_) {
      live_sleeper_(target - wall);
    } else {
      // Woken at least this often: a signal taken by another thread
      // interrupts nothing here, and the host must see what it asked.
      constexpr Nanoseconds kLongestSleep = 50 * kMillisecond;
      SleepUntil(std::min(target, wall + kLongestSleep));
    }
  }
  GoTo(WallTarget());
}

void Machine::IdleUntil(Nanoseconds deadline) {
  const auto due = events_.NextDue();
  const Nanoseconds target = due ? std::min(*due, deadline) : deadline;
  if (rules_ == ClockPolicy::Live) {
    IdleOnWallClock(target);
  } else {
    wall_paced_ = false;
    GoTo(target);
  }
  Dispatch();
}

void Machine::IdleThrough(Nanoseconds deadline) {
  if (rules_ == ClockPolicy::Live) {
    IdleUntil(deadline);
    return;
  }
  wall_paced_ = false;
  GoTo(deadline);
  Dispatch();
}

void Machine::IdleAtWallPace(Nanoseconds deadline) {
  if (rules_ == ClockPolicy::Fast && !wall_paced_) {
    // The wall clock takes over from where the fast clock's jumps left
    // emulated time.
    RestartWallClock();
    wall_paced_ = true;
  }
  const auto due = events_.NextDue();
  IdleOnWallClock(due ? std::min(*due, deadline) : deadline);
  Dispatch();
}

void Machine::RunHandlers() {
  while (interrupt_flag_ && controllers_.AnyRequest()) {
    const auto vector = controllers_.Acknowledge();
    if (!vector) return;
    const VectorEntry handler = vectors_[*vector];
    // The processor clears the flag on entry; the return restores it.
    interrupt_flag_ = false;
    in_handler_ = true;
    if (handler.entry) handler.entry(handler.context);
    in_handler_ = false;
    interrupt_flag_ = true;
  }
}

}  // namespace sim
