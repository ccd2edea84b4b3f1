// The video adapter's memory and state behind platform::Display: eight text
// pages of character and attribute cells, two graphics pages of attribute
// pixels, the cursor, colours, viewport and world coordinates. Frontends read
// it to draw; it draws nothing itself.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/video/font.h"
#include "platform/video/packed_pixels.h"

namespace platform {

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // low nibble foreground, high nibble background
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

using TextPage = std::array<TextCell, kTextRows * kTextColumns>;

// Characters a pen string drew by pixel, from the pen's start (screen
// pixels) to where it was left.
struct PenText {
  int x = 0, y = 0, end_x = 0;
  std::string text;   // code page 437
  int attribute = 3;  // the pen's colour
  friend bool operator==(const PenText&, const PenText&) = default;
};

// The character last written into each text cell; a cell drawn over since shows blank.
using GraphicsCharacters = std::array<std::uint8_t, kTextRows * kTextColumns>;

struct GraphicsPage {
  PackedPixels pixels;
  GraphicsCharacters characters{};
  // The colour each of those characters was drawn in.
  std::array<std::uint8_t, kTextRows * kTextColumns> character_colours{};
  // What pen strings wrote, until the area they lie in is cleared.
  std::vector<PenText> pen_texts;
};

class VideoAdapter : public Display {
 public:
  explicit VideoAdapter(const Font* graphics_font = nullptr);

  void SetScreenMode(ScreenMode mode) override;
  ScreenMode Mode() const override { return mode_; }
  VideoStateInfo VideoState() const override;
  void SetPages(int drawn_on, int displayed) override;
  int DrawnPage() const override { return drawn_; }
  int DisplayedPage() const override { return displayed_; }
  void CopyPage(int from, int to) override;

  void Locate(int row, int column) override;
  void ShowCursor(bool visible) override;
  int CursorRow() const override { return row_; }
  int CursorColumn() const override { return column_; }
  void SetColor(int foreground, int background) override;
  void Print(std::string_view bytes) override;
  void NewLine() override;
  void ClearScreen() override;

  void SetViewport(int x1, int y1, int x2, int y2, int fill, int border) override;
  void SetWorld(double x1, double y1, double x2, double y2) override;
  void ClearViewport() override;
  void SetPixel(double x, double y, int attribute) override;
  void DrawLine(double x1, double y1, double x2, double y2, int attribute) override;
  void Draw(std::string_view commands) override;
  void DrawCharacters(std::string_view commands, std::string_view shows) override;
  int PixelAt(int x, int y) const override;
  void Beep() override {
    ++beeps_;
    ++generation_;
  }

  // For frontends and snapshots: a graphics page with every glyph drawn.
  const TextPage& Text(int page) const;
  const GraphicsPage& Graphics(int page) const;
  // A graphics page's characters alone, its glyphs drawn or not.
  const GraphicsCharacters& CharactersOf(int page) const {
    return graphics_pages_.at(static_cast<std::size_t>(page)).characters;
  }
  bool CursorVisible() const { return cursor_visible_; }
  // Changes with every change of what a frontend would show.
  std::uint64_t Generation() const { return generation_; }
  // The text rows that may read differently since the last call (bit r for
  // row r from 0), for the one reader that searches the screen's text: it
  // need look again only at those rows.
  std::uint32_t TakeChangedRows() { return std::exchange(changed_rows_, 0); }
  int Beeps() const { return beeps_; }
  // The displayed page as 25 lines of UTF-8 text, trailing blanks removed
  // unless `keep_trailing_blanks`.
  std::string DisplayedText(bool keep_trailing_blanks = false) const;

 private:
  int PageCount() const { return mode_ == ScreenMode::Text ? kTextPages : kGraphicsPages; }
  // A text page to write on, made blank as a mode set leaves it when it
  // still reads as one.
  TextPage& WrittenText(int page);
  // Clears a graphics page's pixels, characters and pen text; one nothing
  // was drawn on since is left as it is (every mode change clears them all).
  void ClearGraphics(std::size_t page_index);
  // The page drawn on, no longer blank.
  GraphicsPage& DrawnGraphics();
  // Writes characters from the cursor on, up to the next control code and at
  // most to the row's end, moves the cursor past them and returns how many.
  std::size_t PutSpan(std::string_view bytes);
  // Draws the glyphs that printing left to be drawn: on a whole page, or in
  // the cell under a pixel, before anything reads or draws those pixels.
  void DrawGlyphs(std::size_t page_index) const;
  void DrawGlyphUnder(std::size_t page_index, int x, int y) const;
  void DrawGlyph(std::size_t page_index, std::size_t cell) const;
  // Rows first to last (from 0) have changed characters on some page.
  void MarkRows(int first, int last) { changed_rows_ |= ((2U << last) - 1) & ~((1U << first) - 1); }
  void MarkAllRows() { MarkRows(0, kTextRows - 1); }
  // A graphics cell drawn over: it shows no character from now on.
  void ClearCharacter(GraphicsPage& page, std::size_t cell);
  void LineFeed();
  void ScrollUp();
  void PlotScreenPixel(int x, int y, int attribute);
  // Every pixel of the rectangle (inclusive, inside the viewport), as
  // PlotScreenPixel would set them one by one.
  void FillRectangle(int x1, int y1, int x2, int y2, int attribute);
  // Every pixel of the viewport, as PlotScreenPixel would set them one by one.
  void FillViewport(int attribute);
  void ScreenLine(int x1, int y1, int x2, int y2, int attribute);
  // The world-to-screen scales of the viewport, worked out when either changes.
  void KeepWorldScale();
  int ToScreenX(double x) const;
  int ToScreenY(double y) const;

  const Font* font_;
  ScreenMode mode_ = ScreenMode::Text;
  // A session writes on few of the eight text pages: each is made when first
  // written, and one blank since the mode was set is read as kBlankTextPage.
  std::array<std::unique_ptr<TextPage>, kTextPages> text_pages_;
  std::array<bool, kTextPages> text_blank_{};
  // Mutable: a printed character's glyph is drawn into the pixels only when
  // they are first read or drawn on, so text printed over and over (a run's
  // point counter) costs its pixels once. What a reader sees is the same.
  mutable std::array<GraphicsPage, kGraphicsPages> graphics_pages_{};
  // The cells of each graphics page whose glyph is still to be drawn.
  mutable std::array<std::bitset<kTextRows * kTextColumns>, kGraphicsPages> glyphs_to_draw_{};
  // Whether each graphics page was drawn on since it was last cleared.
  std::array<bool, kGraphicsPages> graphics_drawn_{};
  int drawn_ = 0;
  int displayed_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;
  bool cursor_visible_ = false;
  int foreground_ = 7;
  int background_ = 0;
  // Viewport in screen pixels (inclusive) and the world window over it.
  int view_x1_ = 0, view_y1_ = 0, view_x2_ = kGraphicsWidth - 1, view_y2_ = kGraphicsHeight - 1;
  bool world_set_ = false;
  double world_x1_ = 0, world_y1_ = 0, world_x2_ = 1, world_y2_ = 1;
  double world_scale_x_ = 0, world_scale_y_ = 0;
  // The pen's last point in screen pixels, and its scale in quarter pixels.
  int pen_x_ = kGraphicsWidth / 2, pen_y_ = kGraphicsHeight / 2;
  int pen_scale_ = 4;
  int pen_colour_ = -1;  // set by the C command; -1: the foreground
  int beeps_ = 0;
  std::uint64_t generation_ = 0;
  std::uint32_t changed_rows_ = 0;
};

}  // namespace platform
