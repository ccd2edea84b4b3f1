// Pointer motion in the window as the mouse driver's mickeys.
#pragma once

namespace platform {

struct Mickeys {
  int dx = 0, dy = 0;
};

class PointerMotion {
 public:
  // A text column and a text row of the screen, in window pixels.
  PointerMotion(double column_width, double row_height)
      : column_width_(column_width), row_height_(row_height) {}
  // The window was resized: the screen's cells have another size.
  void SetCellSize(double column_width, double row_height) {
    column_width_ = column_width;
    row_height_ = row_height;
  }

  // The pointer is now at (x, y) in window pixels: the motion since the last
  // position. The first position after Lost() only sets the origin.
  Mickeys MovedTo(int x, int y);
  // The pointer left the window: its next position starts afresh.
  void Lost() { known_ = false; }

 private:
  double column_width_, row_height_;
  bool known_ = false;
  int x_ = 0, y_ = 0;
  // Mickeys not yet counted, so slow motion still adds up.
  double rest_x_ = 0, rest_y_ = 0;
};

}  // namespace platform
