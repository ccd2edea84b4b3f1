#include "shared_data/numbers.h"

#include <gtest/gtest.h>

#include <limits>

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
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFormat(c.picture, c.values), c.text) << c.picture;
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
