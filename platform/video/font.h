// Bitmap fonts of 8-pixel-wide glyphs for the 256 code page 437 characters,
// made from the console fonts of the system when the program is built.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Font {
  int height = 0;
  std::vector<std::uint8_t> glyphs;  // 256 glyphs of `height` rows, bit 7 leftmost

  std::uint8_t Row(std::uint8_t character, int row) const {
    return glyphs[static_cast<std::size_t>(character) * height + row];
  }
};

// The 8x14 face of the graphics screen: the cp865 face with the three glyphs
// where it differs from code page 437 taken from the cp850 face.
std::optional<Font> LoadGraphicsFont();
// The 8x16 face for pictures of the text screen.
std::optional<Font> LoadTextFont();

}  // namespace platform
