#include "platform/frontends/terminal/graphics_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// The strokes of code page 437's box-drawing characters 0xB3-0xDA.
enum Stroke : std::uint8_t {
  kLeft = 1,
  kRight = 2,
  kUp = 4,
  kDown = 8,
  kDoubleAcross = 16,
  kDoubleDown = 32,
};
constexpr std::uint8_t kFirstBox = 0xB3, kLastBox = 0xDA;
constexpr std::uint8_t kStrokes[kLastBox - kFirstBox + 1] = {
    kUp | kDown,                                                 // B3
    kUp | kDown | kLeft,                                         // B4
    kUp | kDown | kLeft | kDoubleAcross,                         // B5
    kUp | kDown | kLeft | kDoubleDown,                           // B6
    kDown | kLeft | kDoubleDown,                                 // B7
    kDown | kLeft | kDoubleAcross,                               // B8
    kUp | kDown | kLeft | kDoubleAcross | kDoubleDown,           // B9
    kUp | kDown | kDoubleDown,                                   // BA
    kDown | kLeft | kDoubleAcross | kDoubleDown,                 // BB
    kUp | kLeft | kDoubleAcross | kDoubleDown,                   // BC
    kUp | kLeft | kDoubleDown,                                   // BD
    kUp | kLeft | kDoubleAcross,                                 // BE
    kDown | kLeft,                                               // BF
    kUp | kRight,                                                // C0
    kUp | kLeft | kRight,                                        // C1
    kDown | kLeft | kRight,                                      // C2
    kUp | kDown | kRight,                                        // C3
    kLeft | kRight,                                              // C4
    kUp | kDown | kLeft | kRight,                                // C5
    kUp | kDown | kRight | kDoubleAcross,                        // C6
    kUp | kDown | kRight | kDoubleDown,                          // C7
    kUp | kRight | kDoubleAcross | kDoubleDown,                  // C8
    kDown | kRight | kDoubleAcross | kDoubleDown,                // C9
    kUp | kLeft | kRight | kDoubleAcross | kDoubleDown,          // CA
    kDown | kLeft | kRight | kDoubleAcross | kDoubleDown,        // CB
    kUp | kDown | kRight | kDoubleAcross | kDoubleDown,          // CC
    kLeft | kRight | kDoubleAcross,                              // CD
    kUp | kDown | kLeft | kRight | kDoubleAcross | kDoubleDown,  // CE
    kUp | kLeft | kRight | kDoubleAcross,                        // CF
    kUp | kLeft | kRight | kDoubleDown,                          // D0
    kDown | kLeft | kRight | kDoubleAcross,                      // D1
    kDown | kLeft | kRight | kDoubleDown,                        // D2
    kUp | kRight | kDoubleDown,                                  // D3
    kUp | kRight | kDoubleAcross,                                // D4
    kDown | kRight | kDoubleAcross,                              // D5
    kDown | kRight | kDoubleDown,                                // D6
    kUp | kDown | kLeft | kRight | kDoubleDown,                  // D7
    kUp | kDown | kLeft | kRight | kDoubleAcross,                // D8
    kUp | kLeft,                                                 // D9
    kDown | kRight,                                              // DA
};
constexpr std::uint8_t kSingleAcross = 0xC4, kDoubleAcrossLine = 0xCD;
constexpr std::uint8_t kSingleDown = 0xB3, kDoubleDownLine = 0xBA;

std::uint8_t StrokesOf(std::uint8_t character) {
  return character >= kFirstBox && character <= kLastBox ? kStrokes[character - kFirstBox] : 0;
}

class PageText {
 public:
  explicit PageText(const GraphicsPage& page) : page_(page) {}

  std::uint8_t At(int row, int column) const {
    if (row < 0 || row >= kTextRows || column < 0 || column >= kTextColumns) return 0;
    return page_.characters[static_cast<std::size_t>(row * kTextColumns + column)];
  }
  // The colour the cell's glyph was drawn in: its first lit pixel. A blank
  // lights none and takes `otherwise`.
  int Attribute(int row, int column, int otherwise = 3) const {
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const int value = page_.pixels.At(column * kCellWidth + x, row * kCellHeight + y);
        if (value != 0) return value;
      }
    }
    return otherwise;
  }

 private:
  const GraphicsPage& page_;
};

bool IsCorner(std::uint8_t strokes, std::uint8_t wanted) {
  return (strokes & (kLeft | kRight | kUp | kDown)) == wanted;
}
bool IsVertical(std::uint8_t character) {
  return (StrokesOf(character) & (kLeft | kRight | kUp | kDown)) == (kUp | kDown);
}

// A window the program drew: its frame's corners in program cells, from 0.
struct Window {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool Holds(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool OnFrame(int row, int column) const {
    return Holds(row, column) && (row == top || row == bottom || column == left || column == right);
  }
};

// The windows whose four corners and left side are whole on the page.
std::vector<Window> FindWindows(const PageText& text) {
  std::vector<Window> windows;
  for (int top = 0; top < kTextRows; ++top) {
    for (int left = 0; left < kTextColumns; ++left) {
      if (!IsCorner(StrokesOf(text.At(top, left)), kRight | kDown)) continue;
      int bottom = top + 1;
      while (IsVertical(text.At(bottom, left))) ++bottom;
      if (bottom >= kTextRows || !IsCorner(StrokesOf(text.At(bottom, left)), kUp | kRight))
        continue;
      for (int right = left + 1; right < kTextColumns; ++right) {
        if (IsCorner(StrokesOf(text.At(top, right)), kLeft | kDown) &&
            IsCorner(StrokesOf(text.At(bottom, right)), kUp | kLeft)) {
          windows.push_back({top, left, bottom, right});
          break;
        }
      }
    }
  }
  // A window opened over another breaks that one's frame where its sides
  // cross it: the one beneath goes first, so the one on top covers it.
  // Nested ones go outer first.
  const auto above = [&](const Window& over, const Window& under) {
    for (const int row : {under.top, under.bottom}) {
      if (row <= over.top || row >= over.bottom) continue;
      for (const int column : {over.left, over.right})
        if (column > under.left && column < under.right && IsVertical(text.At(row, column)))
          return true;
    }
    return false;
  };
  const auto area = [](const Window& w) { return (w.bottom - w.top) * (w.right - w.left); };
  std::stable_sort(windows.begin(), windows.end(),
                   [&](const Window& a, const Window& b) { return area(a) > area(b); });
  for (std::size_t pass = 0; pass < windows.size(); ++pass)
    for (std::size_t i = 0; i + 1 < windows.size(); ++i)
      if (above(windows[i], windows[i + 1])) std::swap(windows[i], windows[i + 1]);
  return windows;
}

class TextPlacer {
 public:
  TextPlacer(const GraphicsPage& page, const CellBox& box) : text_(page), box_(box) {}

  std::vector<PlacedCharacter> Place(const std::vector<PenText>& pen_texts) {
    // All their ground first: a label's blanks never cut into its neighbour's text.
    for (const PenText& pen_text : pen_texts) BlankUnderPenText(pen_text);
    for (const PenText& pen_text : pen_texts) PlacePenText(pen_text);
    BlankUnderText();
    const std::vector<Window> windows = FindWindows(text_);
    owner_.fill(-1);
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const Window& window = windows[i];
      for (int row = window.top; row <= window.bottom; ++row)
        for (int column = window.left; column <= window.right; ++column)
          Owner(row, column) = window.OnFrame(row, column) ? static_cast<int>(i) : -1;
    }
    for (std::size_t i = 0; i < windows.size(); ++i) PlaceWindow(windows[i], static_cast<int>(i));
    for (int row = 0; row < kTextRows; ++row) PlaceRow(row);
    return std::move(placed_);
  }

 private:
  int ColumnAt(int column) const { return ScaledCell(box_.left, box_.width, column, kTextColumns); }
  int RowAt(int row) const { return ScaledCell(box_.top, box_.height, row, kTextRows); }
  int& Owner(int row, int column) {
    return owner_[static_cast<std::size_t>(row * kTextColumns + column)];
  }
  bool Free(int row, int column) {
    return row >= 0 && row < kTextRows && column >= 0 && column < kTextColumns &&
           Owner(row, column) < 0;
  }
  void Put(int row, int column, std::uint8_t character, int attribute) {
    placed_.push_back({row, column, character, attribute});
  }
  void BlankCells(int first_row, int last_row, int first_column, int last_column) {
    for (int row = first_row; row <= last_row; ++row) {
      for (int column = first_column; column <= last_column; ++column) {
        if (text_.At(row, column) == 0) continue;
        for (int y = RowAt(row); y < RowAt(row + 1); ++y)
          for (int x = ColumnAt(column); x < ColumnAt(column + 1); ++x) Put(y, x, ' ', 0);
      }
    }
  }
  // Text blanks the pixels under it: so do all the terminal cells its program cell covers.
  void BlankUnderText() { BlankCells(0, kTextRows - 1, 0, kTextColumns - 1); }

  // Characters a pen string drew stand as characters where they fall, on
  // blank cells where their glyphs were. A glyph rises from the pen's line
  // to five pixels above it; the ground cleared for it reaches a pixel below.
  static constexpr int kGlyphHeight = 5;
  int PixelColumn(int x) const {
    return box_.left + std::clamp(x, 0, kGraphicsWidth - 1) * box_.width / kGraphicsWidth;
  }
  int PixelRow(int y) const {
    return box_.top + std::clamp(y, 0, kGraphicsHeight - 1) * box_.height / kGraphicsHeight;
  }
  void BlankUnderPenText(const PenText& pen_text) {
    for (int y = PixelRow(pen_text.y - kGlyphHeight); y <= PixelRow(pen_text.y + 1); ++y)
      for (int x = PixelColumn(pen_text.x); x <= PixelColumn(pen_text.end_x); ++x)
        Put(y, x, ' ', 0);
  }
  void PlacePenText(const PenText& pen_text) {
    const int row = PixelRow(pen_text.y - kGlyphHeight / 2), left = PixelColumn(pen_text.x);
    for (std::size_t i = 0; i < pen_text.text.size(); ++i)
      Put(row, left + static_cast<int>(i), static_cast<std::uint8_t>(pen_text.text[i]),
          pen_text.attribute);
  }

  void PlaceWindow(const Window& window, int index) {
    // A window drawn over an earlier one blanks that one's lines inside it.
    BlankCells(window.top, window.bottom, window.left, window.right);
    const int left = ColumnAt(window.left), right = ColumnAt(window.right);
    const int bottom = RowAt(window.bottom);
    for (const int row : {window.top, window.bottom}) {
      const std::uint8_t corner = text_.At(row, window.left);
      const int attribute = text_.Attribute(row, window.left);
      const std::uint8_t line =
          StrokesOf(corner) & kDoubleAcross ? kDoubleAcrossLine : kSingleAcross;
      const int y = RowAt(row);
      Put(y, left, corner, attribute);
      for (int x = left + 1; x < right; ++x) Put(y, x, line, attribute);
      Put(y, right, text_.At(row, window.right), text_.Attribute(row, window.right));
      PlaceLabel(window, index, row, line, left, right);
    }
    for (const int column : {window.left, window.right}) {
      const int x = ColumnAt(column);
      for (int row = window.top; row < window.bottom; ++row) {
        if (Owner(row, column) != index) continue;
        const std::uint8_t character = text_.At(row, column);
        const int attribute = text_.Attribute(row, column);
        if (row > window.top) Put(RowAt(row), x, character, attribute);
        if (!(StrokesOf(character) & kDown)) continue;
        const std::uint8_t line =
            StrokesOf(character) & kDoubleDown ? kDoubleDownLine : kSingleDown;
        for (int y = RowAt(row) + 1; y < RowAt(row + 1) && y < bottom; ++y)
          Put(y, x, line, attribute);
      }
    }
  }

  // The title or footer over a frame line: everything on it but the line
  // itself, the footer's own box-drawing characters included, centred where
  // the program centred it.
  void PlaceLabel(const Window& window, int index, int row, std::uint8_t line, int left,
                  int right) {
    int first = -1, last = -1;
    for (int column = window.left + 1; column < window.right; ++column) {
      if (Owner(row, column) != index) {
        if (first >= 0) break;
        continue;
      }
      const std::uint8_t character = text_.At(row, column);
      if (character == 0 || character == line) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first < 0) return;
    const int length = last - first + 1;
    const int centre = box_.left + (first + last + 1) * box_.width / (2 * kTextColumns);
    const int at = std::clamp(centre - length / 2, left + 1, std::max(left + 1, right - length));
    int attribute = 3;
    for (int column = first; column <= last; ++column) {
      attribute = text_.Attribute(row, column, attribute);
      Put(RowAt(row), at + column - first, text_.At(row, column), attribute);
    }
  }

  // The row's text outside the windows' frames: each run of words where its
  // first character falls, and frame lines of any other box drawing stretched.
  void PlaceRow(int row) {
    const int top = RowAt(row), next_top = RowAt(row + 1);
    for (int column = 0; column < kTextColumns;) {
      const std::uint8_t character = Free(row, column) ? text_.At(row, column) : 0;
      if (character == 0 || character == ' ') {
        ++column;
        continue;
      }
      const std::uint8_t strokes = StrokesOf(character);
      if (strokes == 0) {
        const std::uint8_t before =
            Free(row, column - 1) ? StrokesOf(text_.At(row, column - 1)) : 0;
        int at = ColumnAt(column);
        int attribute = 3;
        // Words one blank apart are one run; two blanks start the next.
        const auto in_run = [&](int c) {
          if (!Free(row, c)) return false;
          const std::uint8_t here = text_.At(row, c);
          if (here == 0 || StrokesOf(here) != 0) return false;
          if (here != ' ') return true;
          const std::uint8_t next = Free(row, c + 1) ? text_.At(row, c + 1) : 0;
          return next != 0 && next != ' ' && StrokesOf(next) == 0;
        };
        for (; column < kTextColumns && in_run(column); ++column) {
          attribute = text_.Attribute(row, column, attribute);
          Put(top, at++, text_.At(row, column), attribute);
        }
        // A title in a frame line: the line goes on where the word leaves room.
        if ((before & kRight) && Free(row, column) && (StrokesOf(text_.At(row, column)) & kLeft)) {
          const std::uint8_t line = before & kDoubleAcross ? kDoubleAcrossLine : kSingleAcross;
          for (; at < ColumnAt(column); ++at) Put(top, at, line, attribute);
        }
        continue;
      }
      const int left = ColumnAt(column), attribute = text_.Attribute(row, column);
      Put(top, left, character, attribute);
      // A frame line runs on to the next stroke, or to the title written in it.
      const std::uint8_t next = Free(row, column + 1) ? text_.At(row, column + 1) : 0;
      if ((strokes & kRight) && next != 0 && (StrokesOf(next) == 0 || (StrokesOf(next) & kLeft))) {
        const std::uint8_t line = strokes & kDoubleAcross ? kDoubleAcrossLine : kSingleAcross;
        for (int x = left + 1; x < ColumnAt(column + 1); ++x) Put(top, x, line, attribute);
      }
      if ((strokes & kDown) && Free(row + 1, column) &&
          (StrokesOf(text_.At(row + 1, column)) & kUp)) {
        const std::uint8_t line = strokes & kDoubleDown ? kDoubleDownLine : kSingleDown;
        for (int y = top + 1; y < next_top; ++y) Put(y, left, line, attribute);
      }
      ++column;
    }
  }

  const PageText text_;
  const CellBox box_;
  std::array<int, kTextRows * kTextColumns> owner_{};
  std::vector<PlacedCharacter> placed_;
};

}  // namespace

std::vector<PlacedCharacter> PlaceGraphicsText(const GraphicsPage& page, const CellBox& box) {
  return TextPlacer(page, box).Place(page.pen_texts);
}

}  // namespace platform
