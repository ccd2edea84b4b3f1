#include "platform/frontends/window/window_pointer.h"

#include <cmath>

namespace platform {

namespace {

// The mouse driver counts 8 mickeys for a text column across and 18 for a text row down.
constexpr double kMickeysPerColumn = 8, kMickeysPerRow = 18;

// Whole mickeys in the motion so far; the remainder stays in `rest`.
int Take(double& rest, int pixels, double mickeys_per_cell, double cell) {
  rest += pixels * mickeys_per_cell / cell;
  // A hair over a whole count is that count: a cell's worth of motion is its mickeys exactly.
  const double whole = std::trunc(rest + (rest < 0 ? -1e-9 : 1e-9));
  rest -= whole;
  return static_cast<int>(whole);
}

}  // namespace

Mickeys PointerMotion::MovedTo(int x, int y) {
  if (!known_) {
    known_ = true;
    x_ = x;
    y_ = y;
    rest_x_ = rest_y_ = 0;
    return {};
  }
  const int dx = x - x_, dy = y - y_;
  x_ = x;
  y_ = y;
  return {Take(rest_x_, dx, kMickeysPerColumn, column_width_),
          Take(rest_y_, dy, kMickeysPerRow, row_height_)};
}

}  // namespace platform
