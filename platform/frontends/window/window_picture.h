// What the window shows, in screen pixels: the displayed page, the text
// cursor, and a status line under the screen.
#pragma once

#include <string_view>

#include "platform/video/font.h"
#include "platform/video/screen_image.h"
#include "platform/video/video_adapter.h"

namespace platform {

inline constexpr std::string_view kWindowStatusLine = " F12 introduce the sample";

// The screen area is as tall as the text screen; the shorter graphics screen
// sits in its middle. `cursor_on` is the blink phase of a visible cursor.
ScreenImage ComposeWindowPicture(const VideoAdapter& video, const Font* text_font, bool cursor_on);

}  // namespace platform
