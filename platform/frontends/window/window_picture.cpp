#include "platform/frontends/window/window_picture.h"

#include <algorithm>

#include "platform/video/cp437.h"

namespace platform {

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr std::uint8_t kStatusAttribute = 0x70;

int CellHeight(const Font* font) {
  return font ? font->height : kDefaultCellHeight;
}

// The adapter's underline cursor: the two scan lines above the cell's last.
void DrawCursor(const VideoAdapter& video, int cell_height, ScreenImage& picture) {
  const int row = video.CursorRow() - 1, column = video.CursorColumn() - 1;
  if (row < 0 || row >= kTextRows || column < 0 || column >= kTextColumns) return;
  const TextCell cell =
      video.Text(video.DisplayedPage())[static_cast<std::size_t>(row * kTextColumns + column)];
  const Rgb colour = kTextPalette[cell.attribute & 0x0F];
  for (int y = std::max(0, cell_height - 3); y < cell_height - 1; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      picture.Put(column * kCellWidth + x, row * cell_height + y, colour);
}

}  // namespace

ScreenImage ComposeScreen(const VideoAdapter& video, const Font* text_font, bool cursor_on) {
  ScreenImage screen = RenderScreen(video, text_font);
  if (video.Mode() == ScreenMode::Text && video.CursorVisible() && cursor_on)
    DrawCursor(video, CellHeight(text_font), screen);
  return screen;
}

ScreenImage ComposeStatusLine(const Font* text_font, const std::string& text) {
  const Rgb fg = kTextPalette[kStatusAttribute & 0x0F];
  const Rgb bg = kTextPalette[kStatusAttribute >> 4];
  const int cell_height = CellHeight(text_font);
  ScreenImage picture(kTextColumns * kCellWidth, cell_height);
  const std::string bytes = Utf8ToCp437(text);
  for (int column = 0; column < kTextColumns; ++column) {
    const auto character = static_cast<std::uint8_t>(
        column < static_cast<int>(bytes.size()) ? bytes[static_cast<std::size_t>(column)] : ' ');
    for (int y = 0; y < cell_height; ++y) {
      const std::uint8_t bits = text_font ? text_font->Row(character, y) : 0;
      for (int x = 0; x < kCellWidth; ++x)
        picture.Put(column * kCellWidth + x, y, (bits & (0x80 >> x)) ? fg : bg);
    }
  }
  return picture;
}

}  // namespace platform
