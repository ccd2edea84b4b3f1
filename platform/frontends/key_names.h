// Keys by name, as the keyboard delivers them: one character byte, or a zero
// byte and the scan code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Enter, Esc, Up, Down, Left, Right, Backspace, Tab, Home, End, PgUp, PgDn,
// Ins, Del, F1-F12, or one character (UTF-8, taken as code page 437).
std::optional<std::string> KeyByName(std::string_view name);
// The key a scan code alone stands for.
std::string ExtendedKey(int scan_code);
// The code page 437 byte of one character a person typed (UTF-8). One the code
// page lacks is typed as '?', as the PC would store it, and the status line
// says so, so that a name is not changed without a word.
std::string TypedCharacter(std::string_view character);

}  // namespace platform
