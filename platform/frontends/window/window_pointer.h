// Pointer motion in the window as the mouse driver's mickeys.
#pragma once

namespace platform {

struct Mickeys {
  int dx = 0, dy = 0;
};

class PointerMotion {
 public:
  // `scale` window pixels make one screen pixel.
  explicit PointerMotion(int scale) : scale_(scale) {}

  // The pointer is now at (x, y) in window pixels: the motion since the last
  // position. The first position after Lost() only sets the origin.
  Mickeys MovedTo(int x, int y);
  // The pointer left the window: its next position starts afresh.
  void Lost() { known_ = false; }

 private:
  int scale_;
  bool known_ = false;
  int x_ = 0, y_ = 0;
  // Window pixels not yet counted, so slow motion still adds up.
  int rest_x_ = 0, rest_y_ = 0;
};

}  // namespace platform
