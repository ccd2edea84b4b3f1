// Screen pictures are written through libpng, in a plugin (gdl-png.so) that
// only the first picture of a session loads; a session that takes none maps
// no libpng.
#pragma once

#include <filesystem>
#include <string>

#include "platform/video/screen_image.h"

namespace platform {

struct PngPlugin {
  static constexpr int kVersion = 1;
  // Empty, or the line that says why the picture was not written.
  std::string (*write_png)(const ScreenImage& image, const std::filesystem::path& path);
};

}  // namespace platform
