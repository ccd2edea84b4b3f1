// The line protocol of a serial sensor: one reading a line, in volts
// ("0.734", "-1.2e-1", "0.734 V") or, for a source given with `counts`, in
// converter counts at unity gain ("2405"). A line ends at a line feed, a
// carriage return or both; empty lines are skipped. A line that is not one
// reading, or that runs past kLongestLine bytes, is a bad line: it is
// dropped whole and counted, and the reading before it stands.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace signals {

// Counts at unity gain of the board's 16-bit converter for a voltage: 10 V
// is 32768 counts. Not rounded nor clipped: the converter does both.
double CountsOfVolts(double volts);

// The reading of one line, in counts at unity gain; nothing for a bad line.
std::optional<double> ParseReading(std::string_view line, bool in_counts);

class ReadingLines {
 public:
  static constexpr std::size_t kLongestLine = 64;

  using OnReading = std::function<void(double counts)>;
  using OnBadLine = std::function<void(std::string_view line)>;

  ReadingLines(bool in_counts, OnReading on_reading, OnBadLine on_bad_line)
      : in_counts_(in_counts),
        on_reading_(std::move(on_reading)),
        on_bad_line_(std::move(on_bad_line)) {}

  // Bytes as they come from the device, cut anywhere.
  void Feed(std::string_view bytes);

 private:
  void EndLine();

  bool in_counts_;
  OnReading on_reading_;
  OnBadLine on_bad_line_;
  std::string line_;
  bool overlong_ = false;
};

}  // namespace signals
