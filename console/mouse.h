// The mouse driver service and the two readings the menus use.
#pragma once

#include "shared_data/numbers.h"

namespace gdl {

// Calls the driver with the four words as registers AX, BX, CX, DX and
// stores the registers it returns back into them. Without a mouse driver
// the words come back unchanged.
void MouseDriver(Integer& ax, Integer& bx, Integer& cx, Integer& dx);
// Motion since the previous call, in mickeys (positive is right and down).
void MouseMotion(Integer& horizontal, Integer& vertical);
// Button state and pointer position now.
void MouseState(bool& left, bool& right, Integer& x, Integer& y);

}  // namespace gdl
