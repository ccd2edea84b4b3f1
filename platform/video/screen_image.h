// The displayed page as RGB pixels, the one picture that snapshots and the
// window both show.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/font.h"
#include "platform/video/video_adapter.h"

namespace platform {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen text colours, and the colours of the graphics screen's four attributes.
extern const std::array<Rgb, 16> kTextPalette;
extern const std::array<Rgb, 4> kGraphicsPalette;

struct ScreenImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel

  ScreenImage() = default;
  ScreenImage(int image_width, int image_height);
  Rgb At(int x, int y) const;
  void Put(int x, int y, Rgb colour);
};

// 640x400 for the text screen in the 8x16 face (cells in the font's own
// height; without a font only the backgrounds), 640x350 for the graphics screen.
ScreenImage RenderScreen(const VideoAdapter& video, const Font* text_font);
// Any page of the current screen mode, displayed or not.
ScreenImage RenderPage(const VideoAdapter& video, const Font* text_font, int page);

// One row of text cells into its scan lines of a 640-pixel-wide `image`.
void DrawTextRow(const TextPage& page, const Font* font, int row, ScreenImage& image);
// One line of the graphics screen into the same line of a 640x350 `image`.
void DrawGraphicsLine(const GraphicsPage& page, int y, ScreenImage& image);

}  // namespace platform
