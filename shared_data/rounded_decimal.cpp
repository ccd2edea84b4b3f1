#include "shared_data/rounded_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace gdl {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The decimals the slow path computes at least; a value needing more has
// them cut there, rounded, as it always was.
constexpr int kPrintedDecimals = 80;

// printf's text of `magnitude`, however long.
std::string Printed(const char* format, int decimals, Extended magnitude) {
  const int size = std::snprintf(nullptr, 0, format, decimals, magnitude);
  std::string text(static_cast<std::size_t>(size), '\0');
  std::snprintf(text.data(), text.size() + 1, format, decimals, magnitude);
  return text;
}

// The rounding of `kept` (integer digits then decimals) one unit up in its last digit.
void RoundUp(std::string& kept) {
  int at = static_cast<int>(kept.size()) - 1;
  while (at >= 0 && kept[static_cast<std::size_t>(at)] == '9')
    kept[static_cast<std::size_t>(at--)] = '0';
  if (at < 0) {
    kept.insert(kept.begin(), '1');
  } else {
    ++kept[static_cast<std::size_t>(at)];
  }
}

std::string WithPoint(const std::string& kept, int decimals) {
  const std::size_t integer_length = kept.size() - static_cast<std::size_t>(decimals);
  std::string text = kept.substr(0, integer_length);
  if (decimals > 0) {
    text += '.';
    text.append(kept, integer_length);
  }
  return text;
}

// From the exact binary value: its 64-bit significand and exponent give the
// integer part and the decimals one at a time, each decimal the carry out of
// the fraction times ten. Nothing when the value is outside what 128 bits
// hold (then printf's digits are used).
bool ExactDigits(Extended magnitude, int decimals, std::string& kept, bool& round_up) {
  if constexpr (std::numeric_limits<Extended>::digits != 64) return false;
  if (!(magnitude < 0x1p63L)) return false;
  int exponent = 0;
  const Extended fraction = std::frexp(magnitude, &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  // value = significand / 2^fraction_bits, with 1 <= fraction_bits since the value is below 2^63
  const int fraction_bits = 64 - exponent;
  if (fraction_bits > 124) return false;  // ten times the fraction must stay in 128 bits
  const Wide mask = (Wide{1} << fraction_bits) - 1;
  kept = std::to_string(static_cast<std::uint64_t>(Wide{significand} >> fraction_bits));
  Wide rest = significand & mask;
  for (int i = 0; i <= decimals; ++i) {
    rest *= 10;
    const auto digit = static_cast<char>('0' + static_cast<int>(rest >> fraction_bits));
    rest &= mask;
    if (i == decimals) {
      round_up = digit >= '5';
    } else {
      kept += digit;
    }
  }
  return true;
}

}  // namespace

std::string RoundedDecimal(Extended magnitude, int decimals) {
  if (!(magnitude < 1e100L)) {  // beyond any single: no exact digits to round
    return Printed("%.*Le", decimals, magnitude);
  }
  if (std::uint64_t scaled = 0; ScaledDecimal(magnitude, decimals, scaled)) {
    const std::uint64_t unit = kPowersOfTen[decimals];
    const int integer_digits = DigitCount(scaled / unit);
    std::string text(static_cast<std::size_t>(integer_digits), '0');
    WriteDigits(text.data() + integer_digits, scaled / unit, integer_digits);
    if (decimals > 0) {
      text.resize(text.size() + 1 + static_cast<std::size_t>(decimals), '.');
      WriteDigits(text.data() + text.size(), scaled % unit, decimals);
    }
    return text;
  }
  std::string kept;
  bool round_up = false;
  if (!ExactDigits(magnitude, decimals, kept, round_up)) {
    const std::string digits =
        Printed("%.*Lf", std::max(kPrintedDecimals, decimals + 1), magnitude);
    const auto point = digits.find('.');
    kept = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
    round_up = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  }
  if (round_up) RoundUp(kept);
  return WithPoint(kept, decimals);
}

}  // namespace gdl
