#include "platform/frontends/terminal/symbol_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace platform {
namespace {

void SetPixel(GraphicsPage& page, int x, int y) {
  page.pixels.Set(x, y, 3);
}

TEST(SymbolGridTest, AChangeReachesTheCellsWhoseDotsCoverIt) {
  struct Case {
    const char* name;
    CellBox box;
    std::function<void(GraphicsPage&)> change;
    CellRect expected;
  };
  // 80x25 cells give 160x100 dots of 4 by 3.5 pixels: pixel 8 is column 1, pixel 7 column 0.
  const CellBox screen{1, 1, 80, 25}, large{22, 1, 157, 59};
  const Case cases[] = {
      {"nothing", screen, [](GraphicsPage&) {}, {}},
      {"the first pixel", screen, [](GraphicsPage& p) { SetPixel(p, 0, 0); }, {0, 0, 1, 1}},
      {"the last pixel", screen, [](GraphicsPage& p) { SetPixel(p, 639, 349); }, {79, 24, 80, 25}},
      {"a cell's last column", screen, [](GraphicsPage& p) { SetPixel(p, 7, 13); }, {0, 0, 1, 1}},
      {"the next cell's first", screen, [](GraphicsPage& p) { SetPixel(p, 8, 14); }, {1, 1, 2, 2}},
      {"two far pixels",
       screen,
       [](GraphicsPage& p) {
         SetPixel(p, 100, 20);
         SetPixel(p, 300, 200);
       },
       {12, 1, 38, 15}},
      {"a glyph under text that stays", screen, [](GraphicsPage& p) { SetPixel(p, 322, 170); }, {}},
      {"text coming blanks its cell",
       screen,
       [](GraphicsPage& p) { p.characters[81] = 'A'; },
       {1, 1, 2, 2}},
      // 157 cells over 640 pixels: dot 2 of 314 starts at pixel 4, in the second cell.
      {"a picture larger than the screen",
       large,
       [](GraphicsPage& p) { SetPixel(p, 4, 0); },
       {1, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    GraphicsPage before;
    before.characters[kTextColumns * 12 + 40] = 'X';
    GraphicsPage after = before;
    c.change(after);
    EXPECT_EQ(ChangedCells(before, after, c.box), c.expected) << c.name;
  }
}

TEST(SymbolGridTest, TextReplacedByOtherTextChangesNothing) {
  GraphicsPage before;
  before.characters[5] = '1';
  SetPixel(before, 5 * kCellWidth + 3, 4);
  GraphicsPage after = before;
  after.characters[5] = '2';
  SetPixel(after, 5 * kCellWidth + 4, 4);
  EXPECT_TRUE(ChangedCells(before, after, {1, 1, 80, 25}).Empty());
}

TEST(SymbolGridTest, EveryPixelIsInADotOfEveryBox) {
  for (const int dots : {160, 314, 1000, 1280}) {
    int next = 0;
    for (int dot = 0; dot < dots; ++dot) {
      const DotSpan span = SpanOfDot(dot, dots, kGraphicsWidth);
      EXPECT_LE(span.first, next) << dots << " dots, dot " << dot;
      EXPECT_LT(span.first, span.last);
      next = std::max(next, span.last);
    }
    EXPECT_EQ(next, kGraphicsWidth) << dots;
  }
}

}  // namespace
}  // namespace platform
