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

}  // namespace platform
