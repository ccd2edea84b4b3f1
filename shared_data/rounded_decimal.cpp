#include "shared_data/rounded_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

namespace gdl {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The decimals the slow path computes; a value needing more has them cut
// there, rounded, as it always was.
constexpr int kPrintedDecimals = 80;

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
  if (decimals + 1 > kPrintedDecimals || !(magnitude < 0x1p63L)) return false;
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

// The common case in one step: the exact value times 10^decimals, rounded
// (a half up), is a 64-bit integer whose digits are the text's. Nothing
// when the value is too large or the decimals too many for that.
bool ScaledDigits(Extended magnitude, int decimals, std::string& text) {
  // The x87 format: a 64-bit significand with its integer bit, then a 15-bit
  // biased exponent; the value is significand * 2^(exponent - 16383 - 63).
  if constexpr (std::numeric_limits<Extended>::digits != 64 ||
                std::endian::native != std::endian::little)
    return false;
  static constexpr std::uint64_t kPowersOfTen[] = {1,
                                                   10,
                                                   100,
                                                   1000,
                                                   10000,
                                                   100000,
                                                   1000000,
                                                   10000000,
                                                   100000000,
                                                   1000000000,
                                                   10000000000,
                                                   100000000000,
                                                   1000000000000,
                                                   10000000000000,
                                                   100000000000000,
                                                   1000000000000000,
                                                   10000000000000000,
                                                   100000000000000000,
                                                   1000000000000000000};
  if (decimals >= static_cast<int>(std::size(kPowersOfTen)) || !(magnitude < 0x1p63L)) return false;
  std::uint64_t significand = 0;
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&significand, &magnitude, sizeof significand);
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&magnitude) + sizeof significand,
              sizeof sign_and_exponent);
  // At least 1, the value being below 2^63.
  const int fraction_bits = 16383 + 63 - (sign_and_exponent & 0x7FFF);
  std::uint64_t scaled = 0;
  if (fraction_bits < 128) {
    const Wide product = Wide{significand} * kPowersOfTen[decimals];
    const Wide whole = product >> fraction_bits;
    if (whole >> 63) return false;
    const Wide rest = product & ((Wide{1} << fraction_bits) - 1);
    scaled = static_cast<std::uint64_t>(whole) + (rest >> (fraction_bits - 1) ? 1 : 0);
  }  // else below 2^-64 times 10^18: rounds to 0
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, scaled);
  std::string_view all(digits, static_cast<std::size_t>(end - digits));
  const auto width = static_cast<std::size_t>(decimals) + 1;  // at least "0" before the point
  text.assign(all.size() < width ? width - all.size() : 0, '0');
  text += all;
  if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
  return true;
}

}  // namespace

std::string RoundedDecimal(Extended magnitude, int decimals) {
  if (!(magnitude < 1e100L)) {  // beyond any single: no exact digits to round
    char rough[128];
    std::snprintf(rough, sizeof rough, "%.*Le", decimals, magnitude);
    return rough;
  }
  if (std::string text; ScaledDigits(magnitude, decimals, text)) return text;
  std::string kept;
  bool round_up = false;
  if (!ExactDigits(magnitude, decimals, kept, round_up)) {
    char exact[512];
    std::snprintf(exact, sizeof exact, "%.*Lf", kPrintedDecimals, magnitude);
    const std::string digits = exact;
    const auto point = digits.find('.');
    kept = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
    round_up = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  }
  if (round_up) RoundUp(kept);
  return WithPoint(kept, decimals);
}

}  // namespace gdl
