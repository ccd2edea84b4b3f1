#include "platform/video/packed_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The screen one byte a pixel, as the packed pixels must read back.
class PlainPixels {
 public:
  int At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, int attribute) {
    pixels_[Index(x, y)] = static_cast<std::uint8_t>(attribute & 3);
  }
  void Fill(int x1, int y1, int x2, int y2, int attribute) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, attribute);
  }
  void PutGlyph(int x, int y, const std::uint8_t* rows, int colour) {
    for (int r = 0; r < kCellHeight; ++r)
      for (int i = 0; i < kCellWidth; ++i) Set(x + i, y + r, (rows[r] & (0x80 >> i)) ? colour : 0);
  }
  void ScrollUp(int rows) {
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x)
        Set(x, y, y + rows < kGraphicsHeight ? At(x, y + rows) : 0);
  }

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y * kGraphicsWidth + x);
  }
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kGraphicsWidth * kGraphicsHeight);
};

// Rows with lit pixels at both ends and in both halves of the glyph.
constexpr std::uint8_t kGlyph[kCellHeight] = {0x81, 0xF0, 0x0F, 0xAA, 0x55, 0xFF, 0x01,
                                              0x80, 0x3C, 0xC3, 0x18, 0x7E, 0x00, 0xE7};

struct Operation {
  enum Kind { Fill, Set, Glyph, Scroll } kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, attribute = 0;
};

template <typename Pixels>
void Apply(const Operation& op, Pixels& pixels) {
  switch (op.kind) {
    case Operation::Fill:
      pixels.Fill(op.x1, op.y1, op.x2, op.y2, op.attribute);
      break;
    case Operation::Set:
      pixels.Set(op.x1, op.y1, op.attribute);
      break;
    case Operation::Glyph:
      pixels.PutGlyph(op.x1, op.y1, kGlyph, op.attribute);
      break;
    case Operation::Scroll:
      pixels.ScrollUp(op.y1);
      break;
  }
}

// Packing puts four pixels in a byte: every edge of a fill, a glyph or a
// pixel that falls inside a byte must leave its neighbours as they were.
TEST(PackedPixels, ReadBackAsOneByteAPixelWould) {
  using Op = Operation;
  const int last_x = kGraphicsWidth - 1, last_y = kGraphicsHeight - 1;
  struct Case {
    std::string what;
    std::vector<Operation> operations;
  };
  const std::vector<Case> cases = {
      {"a fill inside one byte", {{Op::Fill, 0, 0, last_x, 3, 3}, {Op::Fill, 5, 1, 6, 2, 1}}},
      {"a fill from the middle of a byte to the middle of the next",
       {{Op::Fill, 0, 0, 15, 3, 2}, {Op::Fill, 2, 1, 5, 2, 1}}},
      {"a fill over many bytes from and to odd columns",
       {{Op::Fill, 0, 9, last_x, 13, 3}, {Op::Fill, 1, 10, last_x - 1, 12, 2}}},
      {"a fill from a byte's start to a byte's end", {{Op::Fill, 4, 20, 11, 21, 1}}},
      {"a fill that ends at the last column and row",
       {{Op::Fill, 0, 0, last_x, last_y, 1},
        {Op::Fill, last_x - 2, last_y - 1, last_x, last_y, 2}}},
      {"a one-pixel hole in a whole screen",
       {{Op::Fill, 0, 0, last_x, last_y, 3}, {Op::Fill, 3, 100, 3, 100, 0}}},
      {"pixels at both ends of the rows, one set over another",
       {{Op::Set, 0, 5, 0, 0, 1},
        {Op::Set, last_x, 5, 0, 0, 2},
        {Op::Set, last_x, last_y, 0, 0, 3},
        {Op::Set, last_x - 1, last_y, 0, 0, 1},
        {Op::Set, last_x, last_y, 0, 0, 2}}},
      {"glyphs at the first and the last cell over a picture",
       {{Op::Fill, 0, 0, last_x, last_y, 3},
        {Op::Glyph, 0, 0, 0, 0, 1},
        {Op::Glyph, last_x - 7, last_y - 13, 0, 0, 2},
        {Op::Glyph, 8, 0, 0, 0, 3}}},
      {"a glyph drawn again in another colour",
       {{Op::Glyph, 320, 14, 0, 0, 3}, {Op::Glyph, 320, 14, 0, 0, 1}}},
      {"a scroll by a band of text rows",
       {{Op::Glyph, 0, 14, 0, 0, 2},
        {Op::Set, last_x, 13, 0, 0, 1},
        {Op::Fill, 3, last_y - 13, 638, last_y, 2},
        {Op::Scroll, 0, kCellHeight, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    PackedPixels packed;
    PlainPixels plain;
    for (const auto& op : c.operations) {
      Apply(op, packed);
      Apply(op, plain);
    }
    int wrong = 0;
    for (int y = 0; y < kGraphicsHeight; ++y) {
      const auto row = packed.UnpackedRow(y);
      for (int x = 0; x < kGraphicsWidth; ++x) {
        const int want = plain.At(x, y);
        if (packed.At(x, y) == want && row[static_cast<std::size_t>(x)] == want) continue;
        if (++wrong <= 3) ADD_FAILURE() << c.what << ": pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

}  // namespace
}  // namespace platform
