// The program's number rules: 16-bit integers, singles computed in extended
// precision, rounding halves to even, and the free and picture formats of its
// printed numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace gdl {

using Integer = std::int16_t;
using Single = float;
using Extended = long double;

// Real to integer: nearest, halves to even. Values outside the 16-bit range
// saturate; the callers keep their values in range.
Integer RoundToInteger(Extended value);
long RoundHalfEven(Extended value);
// The integer part and the floor both round toward minus infinity.
Extended IntegerPart(Extended value);

// Free format: sign position, shortest form with at most seven significant
// digits, no zero before the point, exponent form when the digits would not
// fit, then one trailing blank (left out by the NoBlank forms).
std::string FreeFormat(Single value);
std::string FreeFormat(Integer value);
std::string FreeFormat(int value);
std::string FreeFormatNoBlank(Single value);
std::string FreeFormatNoBlank(Integer value);
// The most characters FreeFormat(Integer) gives: the sign, five digits, the blank.
inline constexpr std::size_t kMostIntegerFreeFormat = 7;
// FreeFormat(value) written from `at`, for texts of thousands of numbers
// made in place; returns where it ends.
char* WriteFreeFormat(char* at, Integer value);

// Picture formats: "#" digit positions, "." the point, a leading "+" shows the
// sign, "_" makes the next character literal; fields take the values in turn
// and the picture starts again when the values outnumber its fields. A value
// too wide for its field prints as "%" followed by the number.
std::string PictureFormat(std::string_view picture, std::initializer_list<Extended> values);
std::string PictureFormat(std::string_view picture, std::span<const Extended> values);
// PictureFormat(picture, values) appended to `out`, for a line printed again
// and again from the same string.
void AppendPictureFormat(std::string& out, std::string_view picture,
                         std::initializer_list<Extended> values);
void AppendPictureFormat(std::string& out, std::string_view picture,
                         std::span<const Extended> values);

// The numeric value of a typed text: the number it begins with, blanks
// skipped, 0 when it does not begin with a number.
Extended NumericValue(std::string_view text);

}  // namespace gdl
