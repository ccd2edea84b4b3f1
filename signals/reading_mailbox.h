// Readings on their way from a device's own thread to the board's
// conversions on the machine's thread. It keeps the last second of readings
// only, so an instrument left sending while nothing converts (the operator
// filling in the form) costs no memory and leaves nothing stale behind.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace signals {

class ReadingMailbox {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kKept = std::chrono::seconds(1);

  struct Reading {
    Clock::time_point at;
    double counts;
  };
  struct Taken {
    std::vector<Reading> readings;  // since the last Take, oldest first
    long bad_lines = 0;             // since the last Take
    std::string last_bad_line;
    std::optional<std::string> failure;  // the device is gone, and why
  };

  // From the device's thread.
  void Post(std::span<const double> counts);
  void PostBadLine(std::string line);
  void Fail(std::string reason);

  // From the machine's thread.
  Taken Take();
  std::optional<std::string> Failure();
  // Waits until a reading or a failure has come; false when `limit` passed first.
  bool WaitForFirst(Clock::duration limit);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Reading> readings_;
  long bad_lines_ = 0;
  std::string last_bad_line_;
  std::optional<std::string> failure_;
  bool any_ = false;
};

}  // namespace signals
