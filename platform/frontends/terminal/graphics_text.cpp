#include "platform/frontends/terminal/graphics_text.h"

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
  // The colour the cell's glyph was drawn in: its first lit pixel.
  int Attribute(int row, int column) const {
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const int value = page_.pixels[static_cast<std::size_t>(
            (row * kCellHeight + y) * kGraphicsWidth + column * kCellWidth + x)];
        if (value != 0) return value;
      }
    }
    return 3;
  }

 private:
  const GraphicsPage& page_;
};

}  // namespace

std::vector<PlacedCharacter> PlaceGraphicsText(const GraphicsPage& page, const CellBox& box) {
  const PageText text(page);
  const auto column_at = [&](int column) {
    return ScaledCell(box.left, box.width, column, kTextColumns);
  };
  const auto row_at = [&](int row) { return ScaledCell(box.top, box.height, row, kTextRows); };
  std::vector<PlacedCharacter> placed;
  for (int row = 0; row < kTextRows; ++row) {
    const int top = row_at(row), next_top = row_at(row + 1);
    for (int column = 0; column < kTextColumns;) {
      const std::uint8_t character = text.At(row, column);
      if (character == 0) {
        ++column;
        continue;
      }
      const std::uint8_t strokes = StrokesOf(character);
      if (strokes == 0) {
        // A word: its characters side by side from where it starts.
        const std::uint8_t before = StrokesOf(text.At(row, column - 1));
        int at = column_at(column);
        const int attribute = text.Attribute(row, column);
        for (; column < kTextColumns && text.At(row, column) != 0 &&
               StrokesOf(text.At(row, column)) == 0;
             ++column) {
          placed.push_back({top, at++, text.At(row, column), attribute});
        }
        // A title in a frame line: the line goes on where the word leaves room.
        if ((before & kRight) && (StrokesOf(text.At(row, column)) & kLeft)) {
          const std::uint8_t line = before & kDoubleAcross ? kDoubleAcrossLine : kSingleAcross;
          for (; at < column_at(column); ++at) placed.push_back({top, at, line, attribute});
        }
        continue;
      }
      const int left = column_at(column), attribute = text.Attribute(row, column);
      placed.push_back({top, left, character, attribute});
      // A frame line runs on to the next stroke, or to the title written in it.
      const std::uint8_t next = text.At(row, column + 1);
      if ((strokes & kRight) && next != 0 && (StrokesOf(next) == 0 || (StrokesOf(next) & kLeft))) {
        const std::uint8_t line = strokes & kDoubleAcross ? kDoubleAcrossLine : kSingleAcross;
        for (int x = left + 1; x < column_at(column + 1); ++x)
          placed.push_back({top, x, line, attribute});
      }
      if ((strokes & kDown) && (StrokesOf(text.At(row + 1, column)) & kUp)) {
        const std::uint8_t line = strokes & kDoubleDown ? kDoubleDownLine : kSingleDown;
        for (int y = top + 1; y < next_top; ++y) placed.push_back({y, left, line, attribute});
      }
      ++column;
    }
  }
  return placed;
}

}  // namespace platform
