// What the window shows, in screen pixels: the displayed page with the text
// cursor, and the status line under the screen.
#pragma once

#include <string>

#include "platform/video/font.h"
#include "platform/video/screen_image.h"
#include "platform/video/video_adapter.h"

namespace platform {

// 640x400 for the text screen, 640x350 for the graphics screen. `cursor_on`
// is the blink phase of a visible cursor.
ScreenImage ComposeScreen(const VideoAdapter& video, const Font* text_font, bool cursor_on);
// One row of 80 text cells in the 8x16 face, black on grey.
ScreenImage ComposeStatusLine(const Font* text_font, const std::string& text);

}  // namespace platform
