// Pictures of the displayed screen.
#pragma once

#include <filesystem>

#include "platform/video/font.h"
#include "platform/video/screen_image.h"
#include "platform/video/video_adapter.h"

namespace platform {

// Writes the displayed page as a PNG: 640x400 for the text screen (in the
// 8x16 face), 640x350 for the graphics screen. Throws ServiceError on failure.
void WriteSnapshot(const VideoAdapter& video, const Font* text_font,
                   const std::filesystem::path& path);
// The same of any page of the current mode; ServiceError for a page it does not have.
void WritePageSnapshot(const VideoAdapter& video, const Font* text_font, int page,
                       const std::filesystem::path& path);

}  // namespace platform
