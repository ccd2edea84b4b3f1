#include "platform/video/font_embed/psf_font.h"

#include <zlib.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

std::optional<std::vector<std::uint8_t>> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  gzclose(file);
  if (got < 0) return std::nullopt;
  return bytes;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

}  // namespace

std::optional<Font> LoadPsfFont(const std::string& path) {
  const auto bytes = ReadGzip(path);  // gzread also reads uncompressed files
  if (!bytes) return std::nullopt;
  const auto& b = *bytes;
  Font font;
  std::size_t offset = 0;
  std::size_t glyph_count = 0;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    font.height = b[3];
    offset = 4;
    glyph_count = (b[2] & 0x01) ? 512 : 256;
  } else if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
    offset = Le32(b, 8);
    glyph_count = Le32(b, 16);
    const std::uint32_t bytes_per_glyph = Le32(b, 20);
    font.height = static_cast<int>(Le32(b, 24));
    if (Le32(b, 28) != 8 || bytes_per_glyph != static_cast<std::uint32_t>(font.height)) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (font.height <= 0 || font.height > 32 || glyph_count < 256 ||
      b.size() < offset + 256u * static_cast<std::size_t>(font.height)) {
    return std::nullopt;
  }
  font.glyphs.assign(b.begin() + static_cast<long>(offset),
                     b.begin() + static_cast<long>(offset + 256u * font.height));
  return font;
}

std::optional<Font> ReadGraphicsFace(const std::string& folder) {
  auto font = LoadPsfFont(folder + "/cp865-8x14.psf.gz");
  const auto patch = LoadPsfFont(folder + "/cp850-8x14.psf.gz");
  if (!font || font->height != 14 || !patch || patch->height != 14) return std::nullopt;
  // cp865 differs from code page 437 only at these three codes: cent, yen
  // and the right guillemet, which the cp850 face has at 0xBD, 0xBE and 0xAF.
  constexpr std::pair<int, int> kPatches[] = {{0x9B, 0xBD}, {0x9D, 0xBE}, {0xAF, 0xAF}};
  for (const auto& [code, source] : kPatches) {
    std::memcpy(&font->glyphs[static_cast<std::size_t>(code) * 14],
                &patch->glyphs[static_cast<std::size_t>(source) * 14], 14);
  }
  return font;
}

std::optional<Font> ReadTextFace(const std::string& folder) {
  auto font = LoadPsfFont(folder + "/default8x16.psf.gz");
  if (!font || font->height != 16) return std::nullopt;
  return font;
}

}  // namespace platform
