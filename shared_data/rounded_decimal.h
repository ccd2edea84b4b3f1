// The digits of the picture formats: a magnitude with a fixed number of
// decimals, a half rounded away from zero as the pictures of BASIC do (unlike
// the conversion to an integer).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "shared_data/numbers.h"

namespace gdl {

// `magnitude` (not negative) as "INTEGER.DECIMALS", or "INTEGER" without
// decimals; values from 1e100 on, infinities and NaN in exponent form.
std::string RoundedDecimal(Extended magnitude, int decimals);

// The most characters a ScaledDecimal value's digits take, its point included.
inline constexpr std::size_t kScaledDecimalRoom = 20;

inline constexpr std::uint64_t kPowersOfTen[] = {1,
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

// The number of decimal digits of `value` (below 2^63), at least 1.
inline int DigitCount(std::uint64_t value) {
  value |= 1;  // no power of ten between
  // log10 from log2, at most one too small.
  const int estimate = (std::bit_width(value) * 1233) >> 12;
  return estimate + (value >= kPowersOfTen[estimate] ? 1 : 0);
}

// Two digits at a time, from "00" to "99".
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last `count` digits of `value`, leading zeros included, written so
// that they end at `end`.
inline void WriteDigits(char* end, std::uint64_t value, int count) {
  for (; count >= 2; count -= 2, value /= 100)
    std::memcpy(end -= 2, kDigitPairs + value % 100 * 2, 2);
  if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// Whether Extended is the x87 format, read in place below: a 64-bit
// significand with its integer bit, then the sign and a 15-bit biased
// exponent; the value is significand * 2^(exponent - 16383 - 63).
inline constexpr bool kExtendedIsX87 =
    std::numeric_limits<Extended>::digits == 64 && std::endian::native == std::endian::little;

struct X87Parts {
  std::uint64_t significand = 0;
  std::uint16_t sign_and_exponent = 0;
};

inline X87Parts PartsOf(const Extended& value) {
  X87Parts parts;
  std::memcpy(&parts.significand, &value, sizeof parts.significand);
  std::memcpy(&parts.sign_and_exponent,
              reinterpret_cast<const char*>(&value) + sizeof parts.significand,
              sizeof parts.sign_and_exponent);
  return parts;
}

// Whether `value`, finite, is below zero, read from its sign bit as
// ScaledDecimal reads its magnitude: -0 is not. Comparing it with zero on the
// x87 unit instead costs a load, a store and a stall at every field.
inline bool FiniteBelowZero(const Extended& value) {
  if constexpr (!kExtendedIsX87) {
    return value < 0;
  } else {
    const X87Parts parts = PartsOf(value);
    return (parts.sign_and_exponent & 0x8000) != 0 && parts.significand != 0;
  }
}

// The common case, which the picture format writes without a string between:
// the exact magnitude of `value` times 10^decimals, a half rounded up, as one
// integer, the digits of RoundedDecimal without its point. False when that
// integer is 2^63 or more or the decimals are more than 18.
inline bool ScaledDecimal(const Extended& value, int decimals, std::uint64_t& scaled) {
  if constexpr (!kExtendedIsX87) {
    return false;
  } else {
    __extension__ typedef unsigned __int128 Wide;
    if (decimals < 0 || decimals >= static_cast<int>(std::size(kPowersOfTen))) return false;
    const auto [significand, sign_and_exponent] = PartsOf(value);
    // value = significand / 2^fraction_bits; none for 2^63 on, infinities and NaN.
    const int fraction_bits = 16383 + 63 - (sign_and_exponent & 0x7FFF);
    if (fraction_bits < 1) return false;
    std::uint64_t rounded = 0;
    if (decimals == 0) {  // the integer part, one more from a half on
      if (fraction_bits < 64) {
        rounded = (significand >> fraction_bits) + (significand >> (fraction_bits - 1) & 1);
      } else if (fraction_bits == 64) {
        rounded = significand >> 63;
      }
    } else if (fraction_bits < 128) {  // else below 2^-64 times 10^18: rounds to 0
      // Below 2^124: adding the half cannot overflow.
      const Wide product = Wide{significand} * kPowersOfTen[decimals];
      const Wide wide = (product + (Wide{1} << (fraction_bits - 1))) >> fraction_bits;
      if (wide >> 63) return false;
      rounded = static_cast<std::uint64_t>(wide);
    }
    scaled = rounded;
    return !(rounded >> 63);
  }
}

}  // namespace gdl
