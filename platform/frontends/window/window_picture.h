// What the window shows, in screen pixels: the displayed page with the text
// cursor, and the status line under the screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video/font.h"
#include "platform/video/screen_image.h"
#include "platform/video/video_adapter.h"

namespace platform {

// The displayed page with the cursor, 640x400 for the text screen and
// 640x350 for the graphics screen. It is kept between frames: only the rows
// whose cells or pixels changed are drawn again, a few of a running plot's
// 350 lines.
class ScreenComposer {
 public:
  // `text_font` is the 8x16 face; without it the text screen shows only its colours.
  explicit ScreenComposer(const Font* text_font) : text_font_(text_font) {}

  // `cursor_on` is the blink phase of a visible cursor.
  const ScreenImage& Compose(const VideoAdapter& video, bool cursor_on);

 private:
  void ComposeText(const VideoAdapter& video, bool fresh, bool cursor_on);
  void ComposeGraphics(const GraphicsPage& page, bool fresh);

  const Font* text_font_;
  ScreenImage image_;
  ScreenMode mode_ = ScreenMode::Text;
  int page_ = -1;
  TextPage cells_{};                          // the cells drawn
  PackedPixels pixels_;                       // the graphics pixels drawn
  int cursor_row_ = -1, cursor_column_ = -1;  // where the cursor was drawn; -1 for none
};
// One row of 80 text cells in the 8x16 face, black on grey.
ScreenImage ComposeStatusLine(const Font* text_font, const std::string& text);

}  // namespace platform
