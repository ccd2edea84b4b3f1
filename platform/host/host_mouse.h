// The mouse driver service of the host: button state, pointer position and
// the motion counters that function 11 reads and clears.
#pragma once

#include "platform/mouse.h"

namespace platform {

class HostMouse : public Mouse {
 public:
  MouseRegisters Call(MouseRegisters in) override;

  void Move(int dx, int dy);
  void SetLeftButton(bool down) { SetButton(0x01, down); }

 private:
  void SetButton(int bit, bool down);

  int buttons_ = 0;
  int x_ = 320, y_ = 100;
  int motion_x_ = 0, motion_y_ = 0;
};

}  // namespace platform
