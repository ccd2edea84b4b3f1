// Code page 437 as Unicode, for frontends and text dumps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The UTF-8 text of one code page 437 character (its graphic, for codes below 32 too).
std::string_view Cp437ToUtf8(std::uint8_t character);
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text as code page 437 bytes; characters it lacks become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
