// std::lround without the library call: world coordinates are rounded to
// pixels a few times for every point plotted, and the call costs more than
// the rounding.
#pragma once

#include <cmath>

namespace platform {

// The nearest integer, halves away from zero, exactly as std::lround.
inline long RoundToNearest(double value) {
  // Doubles of 2^52 and more are whole already: for them, NaN and the
  // infinities the library answers.
  if (!(std::fabs(value) < 0x1p52)) return std::lround(value);
  const auto whole = static_cast<long>(value);
  // Exact: the whole part is 0, or within a factor of two of the value.
  const double dropped = value - static_cast<double>(whole);
  if (dropped >= 0.5) return whole + 1;
  if (dropped <= -0.5) return whole - 1;
  return whole;
}

}  // namespace platform
