// Keys as unique 16-bit codes: the character code of an ordinary key, the
// scan code times 256 of an extended key, 0 for no key.
#pragma once

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr Integer KeyEnter = 13;
inline constexpr Integer KeyEsc = 27;
inline constexpr Integer KeyUp = 18432;
inline constexpr Integer KeyDown = 20480;
inline constexpr Integer KeyLeft = 19200;
inline constexpr Integer KeyRight = 19712;

// Waits for a key and returns its code (never 0).
Integer KeyCode();
// The waiting key's code, or 0 at once when none is waiting.
Integer InKeyCode();

}  // namespace gdl
