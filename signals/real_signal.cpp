#include "signals/real_signal.h"

#include <algorithm>
#include <cmath>

#include "platform/status_notes.h"

namespace signals {

namespace {

std::int16_t Converted(double counts) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(counts), -32768.0, 32767.0));
}

// A bad line goes on the status line as plain text, whatever bytes it held.
std::string Printable(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) text += (byte >= ' ' && byte <= '~') ? byte : '?';
  return text;
}

}  // namespace

std::optional<std::int16_t> RealSignal::Sample(int, sim::Nanoseconds) {
  const ReadingMailbox::Taken taken = mailbox_.Take();
  bad_lines_ += taken.bad_lines;
  std::optional<double> counts;
  State state = State::Sending;
  if (taken.failure) {
    state = State::Gone;
  } else if (!taken.readings.empty()) {
    double sum = 0;
    for (const auto& reading : taken.readings) sum += reading.counts;
    counts = sum / static_cast<double>(taken.readings.size());
    latest_ = taken.readings.back();
  } else if (latest_ && ReadingMailbox::Clock::now() - latest_->at <= silence_) {
    counts = latest_->counts;
  } else {
    state = State::Silent;
  }
  Report(state, taken);
  if (!counts) return std::nullopt;
  return Converted(*counts);
}

void RealSignal::Report(State state, const ReadingMailbox::Taken& taken) {
  if (state == state_ && taken.bad_lines == 0) return;
  state_ = state;
  std::string note;
  if (state == State::Gone) {
    note = name_ + ": " + *taken.failure + "; conversions fail";
  } else if (state == State::Silent) {
    const auto seconds = std::chrono::duration<double>(silence_).count();
    note = name_ + ": no reading for " + std::to_string(static_cast<int>(std::ceil(seconds))) +
           " s; conversions fail";
  } else if (bad_lines_ > 0) {
    note =
        name_ + ": " + std::to_string(bad_lines_) + (bad_lines_ == 1 ? " bad line" : " bad lines");
    if (!taken.last_bad_line.empty())
      note += ", the last \"" + Printable(taken.last_bad_line) + "\"";
  }
  platform::Notes().Post("signal", note);
}

}  // namespace signals
