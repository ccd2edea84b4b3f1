// The window's picture in its own pixels: the screen and the status line
// scaled into their boxes on black. It is kept between frames, so a frame
// scales again, and the window is sent, only where the pictures changed: a
// running plot gains a few pixels a point, and the whole window is a
// thousand times that.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/frontends/window/window_layout.h"
#include "platform/video/screen_image.h"

namespace platform {

class WindowCanvas {
 public:
  WindowCanvas();
  ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  // A window of `width` x `height` pixels with the pictures at `layout`; the
  // next Show paints all of it.
  void Arrange(int width, int height, const WindowLayout& layout);
  // Paints what differs from the last Show and returns where the window changed.
  std::vector<WindowRect> Show(const ScreenImage& screen, const ScreenImage& status);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Rows top to bottom, `Width()` pixels of 0x00RRGGBB each.
  std::uint32_t* Pixels() { return pixels_.data(); }
  const std::uint32_t* Pixels() const { return pixels_.data(); }

 private:
  class Pane;

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::unique_ptr<Pane> screen_, status_;
  bool whole_ = true;
};

}  // namespace platform
