#include "platform/frontends/window/window_pointer.h"

namespace platform {

namespace {

// The mouse driver counts 8 mickeys for 8 pixels across and 18 for a text
// row of 14 pixels down.
constexpr int kMickeysPerColumn = 8, kPixelsPerColumn = 8;
constexpr int kMickeysPerRow = 18, kPixelsPerRow = 14;

// Whole mickeys in `amount` window pixels; the remainder stays in `rest`.
int Take(int& rest, int amount, int mickeys, int pixels) {
  rest += amount * mickeys;
  const int whole = rest / pixels;  // toward zero, so both directions keep their remainder
  rest -= whole * pixels;
  return whole;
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
  return {Take(rest_x_, dx, kMickeysPerColumn, kPixelsPerColumn * scale_),
          Take(rest_y_, dy, kMickeysPerRow, kPixelsPerRow * scale_)};
}

}  // namespace platform
