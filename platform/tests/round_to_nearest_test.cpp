#include "platform/video/round_to_nearest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

// Every kind of value a world coordinate can scale to rounds as std::lround
// rounds it: halves away from zero, the doubles either side of a half, and
// values too large for the fast path.
TEST(RoundToNearest, RoundsAsTheLibraryDoes) {
  const double below_half = std::nextafter(0.5, 0.0);
  const std::vector<double> values = {
      0.0,
      -0.0,
      0.5,
      -0.5,
      1.5,
      -1.5,
      2.5,
      -2.5,
      below_half,
      -below_half,
      std::nextafter(0.5, 1.0),
      1e-300,
      -1e-300,
      319.5,
      -319.5,
      349.49999999999994,
      639.5000000000001,
      4503599627370495.5,
      -4503599627370495.5,
      0x1p52,
      -0x1p52,
      0x1p52 + 1,
      0x1p53 + 2,
      -0x1p62,
      1e15 + 0.5,
      -(1e15 + 0.5),
      123456.25,
      -123456.75,
  };
  for (const double value : values)
    EXPECT_EQ(RoundToNearest(value), std::lround(value)) << std::hexfloat << value;
  // Each integer's neighbourhood, from far below zero to far above.
  for (long whole = -1000; whole <= 1000; ++whole) {
    for (const double step : {-0.5, -0.25, 0.0, 0.25, 0.5}) {
      const double value = static_cast<double>(whole) + step;
      for (const double near : {std::nextafter(value, -1e9), value, std::nextafter(value, 1e9)})
        ASSERT_EQ(RoundToNearest(near), std::lround(near)) << std::hexfloat << near;
    }
  }
}

}  // namespace
}  // namespace platform
