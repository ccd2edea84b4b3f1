// A second X client playing the person at the program's window: it finds
// the window by its title, looks at it, and sends it keys, pointer motion,
// the left button, a new size and the window manager's close request.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::testing {

class WindowOperator {
 public:
  explicit WindowOperator(const std::string& display_name);
  ~WindowOperator();
  WindowOperator(const WindowOperator&) = delete;
  WindowOperator& operator=(const WindowOperator&) = delete;

  bool Connected() const { return display_ != nullptr; }
  // The top-level window with this title, or 0.
  ::Window Find(const std::string& title) const;

  bool Viewable(::Window window) const;
  // The colour of one pixel of the window as 0xRRGGBB.
  unsigned long Pixel(::Window window, int x, int y) const;
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top to bottom
  };
  Picture Capture(::Window window) const;
  // Where the window's top left corner is on the screen.
  struct Point {
    int x = 0, y = 0;
  };
  Point Position(::Window window) const;
  // The window's size, as a window manager would set it.
  void Resize(::Window window, int width, int height);

  void Key(::Window window, KeySym keysym, unsigned state = 0);
  void MovePointer(::Window window, int x, int y);
  // To the screen's bottom right corner, below the window.
  void MovePointerOffWindow();
  void LeftButton(::Window window, bool down);
  void Close(::Window window);

 private:
  void SendKey(::Window window, KeySym keysym, unsigned state, bool down);

  ::Display* display_ = nullptr;
};

}  // namespace platform::testing
