#include "shared_data/rounded_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "shared_data/tests/exact_half_up.h"

namespace gdl {
namespace {

void ExpectSameDigits(Extended magnitude, int decimals, int& mismatches) {
  const std::string expected = testing::ExactHalfUp(magnitude, decimals);
  const std::string actual = RoundedDecimal(magnitude, decimals);
  if (actual != expected && ++mismatches <= 10) {
    ADD_FAILURE() << std::hexfloat << magnitude << " with " << decimals << " decimals: " << actual
                  << " instead of " << expected;
  }
}

TEST(RoundedDecimal, ChosenValues) {
  struct Case {
    Extended magnitude;
    int decimals;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, "0"}, Case{0, 3, "0.000"}, Case{2.5L, 0, "3"},
                        Case{0.125L, 2, "0.13"}, Case{9.995L, 2, "9.99"},  // 9.99499... in binary
                        Case{99.5L, 0, "100"}, Case{0x1p62L, 1, "4611686018427387904.0"},
                        Case{0x1p-70L, 3, "0.000"}}) {
    EXPECT_EQ(RoundedDecimal(c.magnitude, c.decimals), c.text) << c.magnitude;
  }
  EXPECT_EQ(RoundedDecimal(INFINITY, 2), "inf");
}

// Millions of values against the exact value's digits: singles as the
// program stores them, extended values with every bit of their significand
// set at random (beyond 2^63 and below 2^-60 too, where the digits come
// from printf), and the halves where the rounding is decided.
TEST(RoundedDecimal, SameDigitsAsTheExactValueOnMillionsOfValues) {
  std::mt19937_64 random(20260101);
  std::uniform_int_distribution<int> decimals_of(0, 6);
  int mismatches = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const int exponent = static_cast<int>(random() % 166) - 40;
    const auto single =
        static_cast<float>(std::ldexp(static_cast<double>(random() >> 40), exponent - 24));
    ExpectSameDigits(single, decimals_of(random), mismatches);
  }
  for (int i = 0; i < 1'000'000; ++i) {
    const int exponent = static_cast<int>(random() % 230) - 100;
    const Extended extended =
        std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), exponent - 64);
    ExpectSameDigits(extended, decimals_of(random), mismatches);
  }
  for (int i = 0; i < 500'000; ++i) {
    const int decimals = decimals_of(random);
    const Extended half = (static_cast<Extended>(random() % 2'000'000) + 0.5L) /
                          std::pow(10.0L, static_cast<Extended>(decimals));
    ExpectSameDigits(half, decimals, mismatches);
    ExpectSameDigits(static_cast<float>(half), decimals, mismatches);
  }
  for (int bits = -16445; bits < 70; ++bits) {
    for (int decimals : {0, 3, 40}) ExpectSameDigits(std::ldexp(1.0L, bits), decimals, mismatches);
  }
  EXPECT_EQ(mismatches, 0);
}

// More decimals than the slow path's printf gives by default: the digits
// still line up with the point, from the exact digits or from printf.
TEST(RoundedDecimal, ManyDecimals) {
  int mismatches = 0;
  for (const int decimals : {79, 80, 100, 130}) {
    for (const Extended magnitude : {0.5L, 0.1L, 12345.678L, 0x1p62L + 1, 0x1p-100L, 0x1p-70L / 3,
                                     0x1p70L, 1e30L, 9.999999999L, 1e99L}) {
      ExpectSameDigits(magnitude, decimals, mismatches);
    }
  }
  EXPECT_EQ(RoundedDecimal(0x1p400L, 130).size(), std::string("2.e+120").size() + 130);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace gdl
