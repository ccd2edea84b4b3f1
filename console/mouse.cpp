#include "console/mouse.h"

#include "platform/mouse.h"
#include "platform/services.h"

namespace gdl {

void MouseDriver(Integer& ax, Integer& bx, Integer& cx, Integer& dx) {
  platform::Mouse* driver = platform::MouseDriver();
  if (driver == nullptr) return;
  const auto out = driver->Call(platform::MouseRegisters{ax, bx, cx, dx});
  ax = out.ax;
  bx = out.bx;
  cx = out.cx;
  dx = out.dx;
}

void MouseMotion(Integer& horizontal, Integer& vertical) {
  Integer ax = 11, bx = 0;
  Integer cx = horizontal, dx = vertical;
  // No driver: the words would come back as they went in, which is no motion.
  if (platform::MouseDriver() == nullptr) cx = dx = 0;
  MouseDriver(ax, bx, cx, dx);
  horizontal = cx;
  vertical = dx;
}

void MouseState(bool& left, bool& right, Integer& x, Integer& y) {
  Integer ax = 3, bx = 0;
  MouseDriver(ax, bx, x, y);
  // Without a driver BX stays 0: no button is down.
  left = (bx & 1) != 0;
  right = (bx & 2) != 0;
}

}  // namespace gdl
