// The console fonts of the system, read from their PSF files when the
// program is built (the program carries the glyphs in itself).
#pragma once

#include <optional>
#include <string>

#include "platform/video/font.h"

namespace platform {

// A PSF (version 1 or 2, optionally gzip-compressed) font file, or nothing.
std::optional<Font> LoadPsfFont(const std::string& path);

// The 8x14 face of the graphics screen from the font folder: the cp865 face
// with the three glyphs where it differs from code page 437 taken from the
// cp850 face.
std::optional<Font> ReadGraphicsFace(const std::string& folder);
// The 8x16 face for pictures of the text screen.
std::optional<Font> ReadTextFace(const std::string& folder);

}  // namespace platform
