#include "platform/video/font.h"

#include "platform/video/embedded_fonts.h"

namespace platform {

namespace {

Font FaceOf(const std::uint8_t* glyphs, int height) {
  return Font{height, std::vector<std::uint8_t>(glyphs, glyphs + 256 * height)};
}

}  // namespace

std::optional<Font> LoadGraphicsFont() {
  return FaceOf(kGraphicsFaceGlyphs, 14);
}

std::optional<Font> LoadTextFont() {
  return FaceOf(kTextFaceGlyphs, 16);
}

}  // namespace platform
