#include "signals/reading_mailbox.h"

namespace signals {

void ReadingMailbox::Post(std::span<const double> counts) {
  if (counts.empty()) return;
  const auto now = Clock::now();
  {
    std::lock_guard lock(mutex_);
    for (const double value : counts) readings_.push_back(Reading{now, value});
    while (readings_.front().at < now - kKept) readings_.pop_front();
    any_ = true;
  }
  arrived_.notify_all();
}

void ReadingMailbox::PostBadLine(std::string line) {
  std::lock_guard lock(mutex_);
  ++bad_lines_;
  last_bad_line_ = std::move(line);
}

void ReadingMailbox::Fail(std::string reason) {
  {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::move(reason);
  }
  arrived_.notify_all();
}

ReadingMailbox::Taken ReadingMailbox::Take() {
  std::lock_guard lock(mutex_);
  Taken taken;
  const auto oldest = Clock::now() - kKept;
  for (const Reading& reading : readings_) {
    if (reading.at >= oldest) taken.readings.push_back(reading);
  }
  readings_.clear();
  taken.bad_lines = bad_lines_;
  taken.last_bad_line = std::move(last_bad_line_);
  bad_lines_ = 0;
  last_bad_line_.clear();
  taken.failure = failure_;
  return taken;
}

std::optional<std::string> ReadingMailbox::Failure() {
  std::lock_guard lock(mutex_);
  return failure_;
}

bool ReadingMailbox::WaitForFirst(Clock::duration limit) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, limit, [this] { return any_ || failure_.has_value(); });
}

}  // namespace signals
