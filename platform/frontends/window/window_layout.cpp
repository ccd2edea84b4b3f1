#include "platform/frontends/window/window_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kScreenWidth = 640;
// The text screen's 400 lines: the tallest picture, so both screens share one box.
constexpr int kTallestScreen = 400;
constexpr int kStatusHeight = 16;

// The box of the screen at scale 1.
int BoxHeight(WindowAspect aspect) {
  return aspect == WindowAspect::Monitor ? kScreenWidth * 3 / 4 : kTallestScreen;
}

}  // namespace

WindowLayout LayOutWindow(int width, int height, WindowAspect aspect, int screen_height,
                          WindowScale scale_kind) {
  const int box_height = BoxHeight(aspect);
  const double fits = std::min(static_cast<double>(width) / kScreenWidth,
                               static_cast<double>(height) / (box_height + kStatusHeight));
  // Whole factors keep every pixel the same size; below 1 the picture shrinks to fit.
  const double scale = scale_kind == WindowScale::Whole && fits >= 1 ? std::floor(fits) : fits;
  WindowLayout layout;
  layout.scale = scale;
  const int box_w = std::min(width, static_cast<int>(std::lround(kScreenWidth * scale)));
  const int box_h = static_cast<int>(std::lround(box_height * scale));
  // The status line takes what the rounding leaves, so the two never pass the window's edge.
  const int status_h = static_cast<int>(std::lround((box_height + kStatusHeight) * scale)) - box_h;
  const int left = (width - box_w) / 2;
  const int top = (height - box_h - status_h) / 2;
  // With square pixels the graphics screen is shorter than the text screen's box.
  const int shown_h = aspect == WindowAspect::Monitor
                          ? box_h
                          : static_cast<int>(std::lround(screen_height * scale));
  layout.screen = {left, top + (box_h - shown_h) / 2, box_w, shown_h};
  layout.status = {left, top + box_h, box_w, status_h};
  return layout;
}

WindowRect StartingWindow(int usable_width, int usable_height, WindowAspect aspect) {
  const int height = BoxHeight(aspect) + kStatusHeight;
  const int scale = std::max(1, std::min(usable_width / kScreenWidth, usable_height / height));
  return {0, 0, kScreenWidth * scale, height * scale};
}

}  // namespace platform
