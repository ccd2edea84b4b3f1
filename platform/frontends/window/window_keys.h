// Keys pressed in the window as the PC keyboard would deliver them.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

struct WindowKey {
  // Program: a key for the program; Frontend: F12, the sample's
  // introduction; FullScreen: F11 or Alt+Enter; Leave: Ctrl+C.
  enum class Kind { Ignored, Program, Frontend, FullScreen, Leave };
  Kind kind = Kind::Ignored;
  std::string bytes;  // for Program: one character byte, or zero and the scan code

  friend bool operator==(const WindowKey&, const WindowKey&) = default;
};

// A key going down. Printable characters come as text (TextTyped), so
// here only the keys that have no text, and Control with a letter.
WindowKey TranslateKeyDown(SDL_Keycode key, Uint16 modifiers);
// Text the window's input method typed: a key for each character code page 437 has.
std::string TranslateText(const char* utf8);

}  // namespace platform
