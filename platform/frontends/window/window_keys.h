// Keys of the X keyboard as the PC keyboard would deliver them.
#pragma once

#include <string>

namespace platform {

struct WindowKey {
  enum class Kind { Ignored, Program, Frontend };
  Kind kind = Kind::Ignored;
  std::string bytes;  // for Program: one character byte, or zero and the scan code

  friend bool operator==(const WindowKey&, const WindowKey&) = default;
};

// The key an X keysym (already shifted by the modifiers) stands for; with
// Control held, letters become the control codes 1 to 26.
WindowKey TranslateKeysym(unsigned long keysym, bool control);

}  // namespace platform
