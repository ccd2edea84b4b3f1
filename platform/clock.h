// The time-of-day clock, the date and time texts and the waits built on them.
#pragma once

#include <string>

namespace platform {

// Ticks of the time-of-day clock: 1193182 / 65536 a second.
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight in whole clock ticks (the clock restarts at 0 at midnight).
  virtual float SecondsSinceMidnight() = 0;
  virtual std::string TimeText() = 0;  // HH:MM:SS
  virtual std::string DateText() = 0;  // MM-DD-YYYY
  // Waits whole seconds; a key press ends the wait early and stays in the buffer.
  virtual void PauseSeconds(int seconds) = 0;
  // A short busy delay standing for a counted empty loop.
  virtual void Delay(double seconds) = 0;
  // Lets emulated time pass until something may have changed or the deadline
  // (seconds from now) comes: for loops that wait on what a handler writes.
  virtual void WaitBriefly(double deadline_seconds) = 0;
  // Emulated seconds since the machine started, for time limits of waits.
  virtual double MonotonicSeconds() = 0;
  // The foreground waits for the operator to act until told otherwise: a
  // fast clock with a person at the keyboard keeps the wall clock's pace then.
  virtual void WaitingForOperator(bool waiting) = 0;
};

}  // namespace platform
