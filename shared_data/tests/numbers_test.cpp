#include "shared_data/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shared_data/tests/exact_half_up.h"

namespace gdl {
namespace {

TEST(FreeFormat, SinglesShowSignPositionShortestDigitsAndTrailingBlank) {
  const struct {
    Single value;
    const char* text;
  } cases[] = {
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {10, " 10 "},
      {0, " 0 "},
      {99.9f, " 99.9 "},
      {1.0f / 3, " .3333333 "},
      {1234567, " 1234567 "},
      {12345678, " 1.234568E+07 "},
      {1e7f, " 1E+07 "},
      {0.001f, " .001 "},
      {1.5e-10f, " 1.5E-10 "},
      {-2.5e20f, "-2.5E+20 "},
      {0.0123456f, " .0123456 "},
      {0.00123456f, " 1.23456E-03 "},
      {3614.5f, " 3614.5 "},
      // Powers of two, whose shortest digits lie on the narrow side, and the
      // seven-digit cap at the ends of the singles.
      {0x1p24f, " 1.677722E+07 "},
      {0x1p-20f, " 9.536743E-07 "},
      {0x1p-126f, " 1.175494E-38 "},
      {0x1p-149f, " 1E-45 "},
      {std::numeric_limits<Single>::max(), " 3.402823E+38 "},
      {-std::numeric_limits<Single>::infinity(), "-3.402823E+38 "},
      {9999999.5f, " 1E+07 "},
      {0.000001f, " .000001 "},
  };
  for (const auto& c : cases) EXPECT_EQ(FreeFormat(c.value), c.text) << c.value;
}

TEST(FreeFormat, IntegersAndTheFormWithoutTrailingBlank) {
  EXPECT_EQ(FreeFormat(static_cast<Integer>(-104)), "-104 ");
  EXPECT_EQ(FreeFormat(static_cast<Integer>(-32768)), "-32768 ");
  EXPECT_EQ(FreeFormat(120), " 120 ");
  EXPECT_EQ(FreeFormatNoBlank(static_cast<Integer>(7)), " 7");
  EXPECT_EQ(FreeFormatNoBlank(12.5f), " 12.5");
}

TEST(FreeFormat, EveryIntegerWrittenInPlaceAsTheWideFormAndWithinItsRoom) {
  for (int wide = std::numeric_limits<Integer>::min(); wide <= std::numeric_limits<Integer>::max();
       ++wide) {
    char text[kMostIntegerFreeFormat + 1];
    text[kMostIntegerFreeFormat] = '!';  // must stay
    char* end = WriteFreeFormat(text, static_cast<Integer>(wide));
    ASSERT_EQ(std::string(text, end), FreeFormat(wide)) << wide;
    ASSERT_EQ(text[kMostIntegerFreeFormat], '!') << wide;
  }
}

TEST(PictureFormat, FieldsLiteralsSignsAndOverflow) {
  const struct {
    const char* picture;
    std::initializer_list<Extended> values;
    const char* text;
  } cases[] = {
      {"#### ###### ##.####", {12, 345, 0.10528564453125L}, "  12    345  0.1053"},
      {"#### ###### ##.####", {3615, -32768, -10}, "3615 -32768 %-10.0000"},
      {"#### ###### ###.####", {10, -32768, -10}, "  10 -32768 -10.0000"},
      {"Voltage(##) = ###.###", {3, -1.5}, "Voltage( 3) =  -1.500"},
      {"+#.#", {2.36}, "+2.4"},
      {"+#.#", {-0.04}, "-0.0"},
      {"########.###_%", {12.5}, "      12.500%"},
      {".##", {0.5}, ".50"},
      {"##", {7, 8}, " 7 8"},
      {"##.###", {0.0625}, " 0.063"},  // an exact half rounds away from zero
      {"#", {2.5}, "3"},
      {"##.#", {-0.25}, "-0.3"},
      {"#.##", {9.999}, "%10.00"},
      {"##.#", {-0.0}, " 0.0"},  // negative zero shows no sign
      {"###", {-0.4}, " -0"},
      {"#.#", {-0.04}, "-.0"},  // the sign takes the lone zero's place
      {"####", {1e300}, "%1e+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFormat(c.picture, c.values), c.text) << c.picture;
}

// The rules of a field, applied to the exact value's digits: the oracle of
// the picture format's own digit writing. Values from 1e100 on, infinities
// and NaN print in printf's exponent form.
struct FieldSpec {
  bool plus = false;
  int integer_digits = 0;
  bool point = false;
  int decimal_digits = 0;

  std::string Picture() const {
    return (plus ? "+" : "") + std::string(static_cast<std::size_t>(integer_digits), '#') +
           (point ? "." + std::string(static_cast<std::size_t>(decimal_digits), '#') : "");
  }

  std::string Expected(Extended value) const {
    const Extended magnitude = std::fabs(value);
    std::string text;
    if (magnitude < 1e100L) {
      text = testing::ExactHalfUp(magnitude, decimal_digits);
    } else {
      char rough[128];
      std::snprintf(rough, sizeof rough, "%.*Le", decimal_digits, magnitude);
      text = rough;
    }
    std::string integer = text.substr(0, text.find('.'));
    const std::string fraction = point ? text.substr(integer.size()) : "";
    const bool negative = value < 0;
    const std::string sign = negative ? "-" : plus ? "+" : "";
    // A lone zero before the point gives way to a sign that has no place of its own.
    if (integer == "0" && point && integer_digits <= (negative && !plus ? 1 : 0)) integer.clear();
    const std::size_t width = static_cast<std::size_t>(integer_digits + (plus ? 1 : 0));
    const std::size_t body = sign.size() + integer.size();
    const std::string lead = body > width ? "%" : std::string(width - body, ' ');
    return lead + sign + integer + fraction;
  }
};

// Where the fast digits could part from the exact ones: halves at the
// field's last decimal, nines that carry into a new digit, the edges of the
// field's width and of 64 bits, negative zero and values that round to
// zero, values beyond any integer and not numbers at all; then random bits.
TEST(PictureFormat, EveryFieldShowsTheExactValuesDigits) {
  std::mt19937_64 random(20261231);
  const auto pick = [&](int below) {
    return static_cast<int>(random() % static_cast<unsigned>(below));
  };
  const auto power = [](int exponent) { return std::pow(10.0L, static_cast<Extended>(exponent)); };
  int mismatches = 0;
  for (int round = 0; round < 200'000; ++round) {
    FieldSpec field;
    field.plus = pick(4) == 0;
    field.integer_digits = pick(8) == 0 ? pick(22) : pick(7);
    field.point = pick(2) == 0 || field.integer_digits == 0;
    field.decimal_digits = field.point ? (pick(8) == 0 ? pick(21) : pick(6)) : 0;
    // A field has a digit position, before the point or after it.
    if (field.integer_digits == 0 && field.decimal_digits == 0) field.decimal_digits = 1;
    const int decimals = field.decimal_digits;
    Extended value = 0;
    switch (pick(10)) {
      case 0:  // a half at the last decimal
        value = (static_cast<Extended>(random() % 20'000'000) + 0.5L) / power(decimals);
        break;
      case 1:  // just below or above that half
        value = std::nextafter((static_cast<Extended>(random() % 20'000) + 0.5L) / power(decimals),
                               random() % 2 ? 0.0L : 1e30L);
        break;
      case 2:  // nines carrying into a digit more, near the field's width
        value = power(pick(22)) - 0.5L / power(decimals) * (random() % 3);
        break;
      case 3:  // a whole number near 2^63 or the field's width
        value = pick(2) ? 0x1p63L - static_cast<Extended>(random() % 2048)
                        : power(field.integer_digits) - static_cast<Extended>(pick(3));
        break;
      case 4:  // counts times the volts of one count, as the readings print
        value = static_cast<Extended>(pick(65'536) - 32'768) * (10.0f / 32768.0f);
        break;
      case 5: {
        const Extended special[] = {0.0L,   -0.0L,  1e-30L,   0x1p-16445L, 1e18L, 1e19L, 1e30L,
                                    1e100L, 1e300L, INFINITY, -INFINITY,   NAN,   0.5L,  0.05L};
        value = special[pick(std::size(special))];
        break;
      }
      case 6:  // a little, rounding to zero or to the last decimal
        value = static_cast<Extended>(pick(10)) / power(decimals + 1);
        break;
      case 7:  // a single, as the program stores its numbers
        value = static_cast<float>(std::ldexp(static_cast<double>(random() >> 40), pick(90) - 60));
        break;
      default:  // every bit of the significand, over a wide range of exponents
        value = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), pick(200) - 160);
        break;
    }
    if (random() % 2) value = -value;
    const Extended second = -value / 3;
    const std::string picture = "<" + field.Picture() + ">";
    const std::string expected = "<" + field.Expected(value) + "><" + field.Expected(second) + ">";
    const std::string actual = PictureFormat(picture, {value, second});
    if (actual != expected && ++mismatches <= 10) {
      ADD_FAILURE() << picture << " with " << std::hexfloat << value << ", " << second << ": "
                    << actual << " instead of " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The appending form leaves what the text held and adds what PictureFormat gives.
TEST(PictureFormat, AppendedAfterTheTextThere) {
  const struct {
    const char* picture;
    std::initializer_list<Extended> values;
  } cases[] = {{"#### ###### ##.####", {12, 345, 0.10528564453125L}},
               {"Voltage(##) = ###.###", {3, -1.5, 4}},
               {"no fields", {1}},
               {"##.##", {1e300}}};
  for (const auto& c : cases) {
    std::string text = "before ";
    AppendPictureFormat(text, c.picture, c.values);
    EXPECT_EQ(text, "before " + PictureFormat(c.picture, c.values)) << c.picture;
  }
}

TEST(NumericValue, TheNumberATextBeginsWith) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {{"  12abc", 12}, {"abc", 0},    {"-0.5", -0.5}, {"2.7", 2.7L},
               {"1 2", 12},     {"1e3", 1000}, {".5", 0.5},    {"", 0},
               {"+7", 7},       {"12e", 12},   {"-", 0},       {"0.05", 0.05L}};
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(Rounding, HalvesGoToEvenAndTheIntegerPartToMinusInfinity) {
  EXPECT_EQ(RoundToInteger(2.5L), 2);
  EXPECT_EQ(RoundToInteger(3.5L), 4);
  EXPECT_EQ(RoundToInteger(-2.5L), -2);
  EXPECT_EQ(RoundToInteger(100.49L), 100);
  EXPECT_EQ(RoundToInteger(1e6L), 32767);
  EXPECT_EQ(RoundToInteger(-1e6L), -32768);
  EXPECT_EQ(IntegerPart(-0.5L), -1);
  EXPECT_EQ(IntegerPart(2.7L), 2);
}

}  // namespace
}  // namespace gdl
