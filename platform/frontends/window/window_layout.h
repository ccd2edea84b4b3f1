// Where the screen and the status line go in a window of a given size: the
// screen at the monitor's 4:3 aspect (or with square pixels), as large as
// fits (or at the largest whole scale that fits), centred, with the status
// line under it.
#pragma once

#include "platform/frontends/frontend_options.h"

namespace platform {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct WindowLayout {
  WindowRect screen, status;
  double scale = 1;  // window pixels to one screen pixel across
  friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

// The screen's picture is `screen_height` pixels tall (400 for text, 350 for graphics).
WindowLayout LayOutWindow(int width, int height, WindowAspect aspect, int screen_height,
                          WindowScale scale = WindowScale::Fill);
// The window's size at scale 1 and the scale that fits `usable` (the screen less its panels).
WindowRect StartingWindow(int usable_width, int usable_height, WindowAspect aspect);

}  // namespace platform
