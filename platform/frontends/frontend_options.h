// What the operator chose on the command line for the terminal and the window.
#pragma once

namespace platform {

// How the terminal draws the graphics screen: what it can show best, or
// forced to pixels (kitty or sixel) or to symbols.
enum class TerminalGraphics { Auto, Pixels, Symbols };

// The window's picture: the 4:3 monitor the screen was drawn for, or square pixels.
enum class WindowAspect { Monitor, Square };

// How the window's picture grows: to fill the window by any fraction, or by whole factors only.
enum class WindowScale { Fill, Whole };

struct WindowOptions {
  WindowAspect aspect = WindowAspect::Monitor;
  bool mute = false;
  WindowScale scale = WindowScale::Fill;
};

}  // namespace platform
