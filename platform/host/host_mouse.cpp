#include "platform/host/host_mouse.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::int16_t kButtonStatus = 3;
constexpr std::int16_t kReadMotion = 11;
}  // namespace

MouseRegisters HostMouse::Call(MouseRegisters in) {
  MouseRegisters out = in;
  if (in.ax == kButtonStatus) {
    out.bx = static_cast<std::int16_t>(buttons_);
    out.cx = static_cast<std::int16_t>(x_);
    out.dx = static_cast<std::int16_t>(y_);
  } else if (in.ax == kReadMotion) {
    out.cx = static_cast<std::int16_t>(motion_x_);
    out.dx = static_cast<std::int16_t>(motion_y_);
    motion_x_ = motion_y_ = 0;
  }
  return out;
}

void HostMouse::Move(int dx, int dy) {
  motion_x_ = std::clamp(motion_x_ + dx, -32768, 32767);
  motion_y_ = std::clamp(motion_y_ + dy, -32768, 32767);
  x_ = std::clamp(x_ + dx, 0, 639);
  y_ = std::clamp(y_ + dy, 0, 199);
}

void HostMouse::SetButton(int bit, bool down) {
  buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
}

}  // namespace platform
