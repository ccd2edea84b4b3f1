#include "platform/video/screen_image.h"

namespace platform {

const std::array<Rgb, 16> kTextPalette = {{{0, 0, 0},
                                           {0, 0, 170},
                                           {0, 170, 0},
                                           {0, 170, 170},
                                           {170, 0, 0},
                                           {170, 0, 170},
                                           {170, 85, 0},
                                           {170, 170, 170},
                                           {85, 85, 85},
                                           {85, 85, 255},
                                           {85, 255, 85},
                                           {85, 255, 255},
                                           {255, 85, 85},
                                           {255, 85, 255},
                                           {255, 255, 85},
                                           {255, 255, 255}}};

const std::array<Rgb, 4> kGraphicsPalette = {
    {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};

ScreenImage::ScreenImage(int image_width, int image_height)
    : width(image_width),
      height(image_height),
      rgb(static_cast<std::size_t>(image_width * image_height * 3)) {}

Rgb ScreenImage::At(int x, int y) const {
  const auto at = static_cast<std::size_t>((y * width + x) * 3);
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

void ScreenImage::Put(int x, int y, Rgb colour) {
  const auto at = static_cast<std::size_t>((y * width + x) * 3);
  rgb[at] = colour.r;
  rgb[at + 1] = colour.g;
  rgb[at + 2] = colour.b;
}

namespace {

// Pictures are drawn a pixel after the other straight into their bytes:
// the window and the terminal draw at every frame.
std::uint8_t* PutRgb(std::uint8_t* to, Rgb colour) {
  to[0] = colour.r;
  to[1] = colour.g;
  to[2] = colour.b;
  return to + 3;
}

ScreenImage RenderText(const VideoAdapter& video, const Font* font, int page_number) {
  ScreenImage image(kTextColumns * kCellWidth, kTextRows * (font ? font->height : 16));
  for (int row = 0; row < kTextRows; ++row) DrawTextRow(video.Text(page_number), font, row, image);
  return image;
}

ScreenImage RenderGraphics(const VideoAdapter& video, int page_number) {
  ScreenImage image(kGraphicsWidth, kGraphicsHeight);
  for (int y = 0; y < kGraphicsHeight; ++y) DrawGraphicsLine(video.Graphics(page_number), y, image);
  return image;
}

}  // namespace

void DrawTextRow(const TextPage& page, const Font* font, int row, ScreenImage& image) {
  const int cell_height = font ? font->height : 16;
  const TextCell* cells = &page[static_cast<std::size_t>(row * kTextColumns)];
  std::uint8_t* to =
      image.rgb.data() + static_cast<std::size_t>(row * cell_height) * image.width * 3;
  for (int y = 0; y < cell_height; ++y) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell cell = cells[column];
      const Rgb fg = kTextPalette[cell.attribute & 0x0F];
      // Bit 7 of the attribute is blinking, not a bright background.
      const Rgb bg = kTextPalette[(cell.attribute >> 4) & 0x07];
      const std::uint8_t bits = font ? font->Row(cell.character, y) : 0;
      for (int x = 0; x < kCellWidth; ++x) to = PutRgb(to, (bits & (0x80 >> x)) ? fg : bg);
    }
  }
}

void DrawGraphicsLine(const GraphicsPage& page, int y, ScreenImage& image) {
  std::uint8_t* to = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
  for (const std::uint8_t pixel : page.pixels.UnpackedRow(y))
    to = PutRgb(to, kGraphicsPalette[pixel]);
}

ScreenImage RenderScreen(const VideoAdapter& video, const Font* text_font) {
  return RenderPage(video, text_font, video.DisplayedPage());
}

ScreenImage RenderPage(const VideoAdapter& video, const Font* text_font, int page) {
  return video.Mode() == ScreenMode::Text ? RenderText(video, text_font, page)
                                          : RenderGraphics(video, page);
}

}  // namespace platform
