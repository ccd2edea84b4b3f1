// Pictures of the displayed screen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/video/font.h"
#include "platform/video/video_adapter.h"

namespace platform {

struct Rgb {
  std::uint8_t r, g, b;
};

// The sixteen text colours, and the colours of the graphics screen's four attributes.
extern const std::array<Rgb, 16> kTextPalette;
extern const std::array<Rgb, 4> kGraphicsPalette;

// Writes the displayed page as a PNG: 640x400 for the text screen (in the
// 8x16 face), 640x350 for the graphics screen. Throws ServiceError on failure.
void WriteSnapshot(const VideoAdapter& video, const Font* text_font,
                   const std::filesystem::path& path);

}  // namespace platform
