#include "platform/frontends/window/window_picture.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr std::uint8_t kStatusAttribute = 0x70;

int CellHeight(const Font* font) {
  return font ? font->height : kDefaultCellHeight;
}

// Both images are 640 pixels wide, so the rows copy as one block.
void Copy(const ScreenImage& from, ScreenImage& to, int top) {
  std::copy(from.rgb.begin(), from.rgb.end(),
            to.rgb.begin() + static_cast<std::ptrdiff_t>(top) * to.width * 3);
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

void DrawStatusLine(const Font* font, int top, ScreenImage& picture) {
  const Rgb fg = kTextPalette[kStatusAttribute & 0x0F];
  const Rgb bg = kTextPalette[kStatusAttribute >> 4];
  const int cell_height = CellHeight(font);
  for (int column = 0; column < kTextColumns; ++column) {
    const auto character = static_cast<std::uint8_t>(
        column < static_cast<int>(kWindowStatusLine.size()) ? kWindowStatusLine[column] : ' ');
    for (int y = 0; y < cell_height; ++y) {
      const std::uint8_t bits = font ? font->Row(character, y) : 0;
      for (int x = 0; x < kCellWidth; ++x)
        picture.Put(column * kCellWidth + x, top + y, (bits & (0x80 >> x)) ? fg : bg);
    }
  }
}

}  // namespace

ScreenImage ComposeWindowPicture(const VideoAdapter& video, const Font* text_font, bool cursor_on) {
  const int cell_height = CellHeight(text_font);
  const int screen_height = std::max(kTextRows * cell_height, kGraphicsHeight);
  ScreenImage picture(kTextColumns * kCellWidth, screen_height + cell_height);
  const ScreenImage screen = RenderScreen(video, text_font);
  Copy(screen, picture, (screen_height - screen.height) / 2);
  if (video.Mode() == ScreenMode::Text && video.CursorVisible() && cursor_on)
    DrawCursor(video, cell_height, picture);
  DrawStatusLine(text_font, screen_height, picture);
  return picture;
}

}  // namespace platform
