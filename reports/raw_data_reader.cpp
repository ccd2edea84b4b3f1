#include "reports/raw_data_reader.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>

namespace gdl {

namespace {

// Lines end with CR LF; a bare LF is taken as well.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal number and nothing else: sign, digits, point, exponent.
std::optional<Extended> NumberOnLine(std::string_view line) {
  const std::string_view text = Trimmed(line);
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  std::string number(text.substr(0, i));
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    std::string exponent = "e";
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    const std::size_t from = i;
    if (digits() == 0) return std::nullopt;
    number += exponent + std::string(text.substr(from, i - from));
  }
  if (i != text.size()) return std::nullopt;
  return std::strtold(number.c_str(), nullptr);
}

std::string AtLine(std::size_t line) {
  return "line " + std::to_string(line) + ": ";
}

// A number rounded as the program reads it, inside [low, high].
long WholeNumber(std::string_view line, std::size_t line_number, const char* what, long low,
                 long high) {
  const auto value = NumberOnLine(line);
  if (!value) throw RawDataError(AtLine(line_number) + what + " is not a number");
  // The bounds test comes first so that rounding never sees a huge value.
  if (*value >= low - 0.5L && *value <= high + 0.5L) {
    const long whole = RoundHalfEven(*value);
    if (whole >= low && whole <= high) return whole;
  }
  throw RawDataError(AtLine(line_number) + what + " is outside " + std::to_string(low) + " to " +
                     std::to_string(high));
}

constexpr std::size_t HeaderLines = 4;

}  // namespace

RawRun ParseRawData(std::string_view bytes, RawDataTail tail) {
  const auto lines = SplitLines(bytes);
  if (lines.empty()) throw RawDataError("the file is empty");
  const long points = WholeNumber(lines[0], 1, "the point count", 0, RawDataMaxPoints);
  if (lines.size() < HeaderLines)
    throw RawDataError("the file ends before the lab number and sample identifier");

  RawRun run;
  run.LabLetters = lines[1];
  run.LabDigits = lines[2];
  run.SampleId = lines[3];
  const std::size_t needed = HeaderLines + static_cast<std::size_t>(points);
  if (lines.size() < needed)
    throw RawDataError("the file ends at line " + std::to_string(lines.size()) + ", before the " +
                       std::to_string(points) + " counts that line 1 announces");
  run.Counts.reserve(static_cast<std::size_t>(points));
  for (std::size_t i = HeaderLines; i < needed; ++i)
    run.Counts.push_back(static_cast<Integer>(WholeNumber(lines[i], i + 1, "the count",
                                                          std::numeric_limits<Integer>::min(),
                                                          std::numeric_limits<Integer>::max())));
  if (tail == RawDataTail::Ignored) return run;
  // Blank lines after the counts are harmless; anything else means the count is wrong.
  for (std::size_t i = needed; i < lines.size(); ++i)
    if (!Trimmed(lines[i]).empty())
      throw RawDataError(AtLine(i + 1) + "more count lines than the " + std::to_string(points) +
                         " that line 1 announces");
  return run;
}

}  // namespace gdl
