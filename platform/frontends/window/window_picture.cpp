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
void DrawCursor(const TextCell& cell, int row, int column, int cell_height, ScreenImage& picture) {
  const Rgb colour = kTextPalette[cell.attribute & 0x0F];
  for (int y = std::max(0, cell_height - 3); y < cell_height - 1; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      picture.Put(column * kCellWidth + x, row * cell_height + y, colour);
}

}  // namespace

const ScreenImage& ScreenComposer::Compose(const VideoAdapter& video, bool cursor_on) {
  const bool fresh = image_.rgb.empty() || video.Mode() != mode_ || video.DisplayedPage() != page_;
  mode_ = video.Mode();
  page_ = video.DisplayedPage();
  if (mode_ == ScreenMode::Graphics) {
    ComposeGraphics(video.Graphics(page_), fresh);
  } else {
    ComposeText(video, fresh, cursor_on);
  }
  return image_;
}

void ScreenComposer::ComposeGraphics(const GraphicsPage& page, bool fresh) {
  if (fresh) image_ = ScreenImage(kGraphicsWidth, kGraphicsHeight);
  bool changed = fresh;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    if (!fresh && std::ranges::equal(page.pixels.Row(y), pixels_.Row(y))) continue;
    DrawGraphicsLine(page, y, image_);
    changed = true;
  }
  if (changed) pixels_ = page.pixels;
}

void ScreenComposer::ComposeText(const VideoAdapter& video, bool fresh, bool cursor_on) {
  const int cell_height = CellHeight(text_font_);
  if (fresh) image_ = ScreenImage(kTextColumns * kCellWidth, kTextRows * cell_height);
  const TextPage& page = video.Text(page_);
  int row = video.CursorRow() - 1, column = video.CursorColumn() - 1;
  if (!video.CursorVisible() || !cursor_on || row < 0 || row >= kTextRows || column < 0 ||
      column >= kTextColumns)
    row = column = -1;
  const bool cursor_moved = row != cursor_row_ || column != cursor_column_;
  for (int r = 0; r < kTextRows; ++r) {
    const auto first = page.begin() + r * kTextColumns;
    const auto drawn = cells_.begin() + r * kTextColumns;
    const bool cells_changed = !std::equal(first, first + kTextColumns, drawn);
    if (!fresh && !cells_changed && !(cursor_moved && (r == row || r == cursor_row_))) continue;
    std::copy(first, first + kTextColumns, drawn);
    DrawTextRow(page, text_font_, r, image_);
    if (r == row)
      DrawCursor(page[static_cast<std::size_t>(row * kTextColumns + column)], row, column,
                 cell_height, image_);
  }
  cursor_row_ = row;
  cursor_column_ = column;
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
