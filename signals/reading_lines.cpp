#include "signals/reading_lines.h"

#include <charconv>
#include <cmath>

namespace signals {

namespace {

constexpr double kCountsPerVolt = 32768.0 / 10.0;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

double CountsOfVolts(double volts) {
  return volts * kCountsPerVolt;
}

std::optional<double> ParseReading(std::string_view line, bool in_counts) {
  std::string_view text = Trimmed(line);
  if (!in_counts && !text.empty() && (text.back() == 'V' || text.back() == 'v')) {
    text = Trimmed(text.substr(0, text.size() - 1));
  }
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (in_counts) {
    long counts = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), counts);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<double>(counts);
  }
  double volts = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), volts);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(volts)) {
    return std::nullopt;
  }
  return CountsOfVolts(volts);
}

void ReadingLines::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    if (byte == '\n' || byte == '\r') {
      EndLine();
    } else if (line_.size() < kLongestLine) {
      line_ += byte;
    } else {
      overlong_ = true;
    }
  }
}

void ReadingLines::EndLine() {
  if (overlong_) {
    on_bad_line_(line_);
  } else if (!Trimmed(line_).empty()) {
    if (const auto counts = ParseReading(line_, in_counts_)) {
      on_reading_(*counts);
    } else {
      on_bad_line_(line_);
    }
  }
  line_.clear();
  overlong_ = false;
}

}  // namespace signals
