#include "platform/frontends/terminal/symbol_grid.h"

#include <algorithm>

namespace platform {

namespace {

// The screen pixels [first, last) changed along one side, as the cells
// [first, last) of `cells` whose dots cover any of them.
void CellsOverPixels(int first, int last, int cells, int dots_per_cell, int pixels, int& first_cell,
                     int& last_cell) {
  const int dots = cells * dots_per_cell;
  first_cell = cells;
  last_cell = 0;
  for (int cell = 0; cell < cells; ++cell) {
    const int from = SpanOfDot(cell * dots_per_cell, dots, pixels).first;
    const int to = SpanOfDot((cell + 1) * dots_per_cell - 1, dots, pixels).last;
    if (to <= first || from >= last) continue;
    first_cell = std::min(first_cell, cell);
    last_cell = cell + 1;
  }
}

}  // namespace

CellRect ChangedCells(const GraphicsPage& before, const GraphicsPage& after, const CellBox& box) {
  int left = kGraphicsWidth, right = 0, top = kGraphicsHeight, bottom = 0;
  const auto include = [&](int x0, int y0, int x1, int y1) {
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y0);
    bottom = std::max(bottom, y1);
  };
  for (int y = 0; y < kGraphicsHeight; ++y) {
    if (std::ranges::equal(before.pixels.Row(y), after.pixels.Row(y))) continue;
    const auto was = before.pixels.UnpackedRow(y), is = after.pixels.UnpackedRow(y);
    const auto row = static_cast<std::size_t>(y / kCellHeight * kTextColumns);
    for (int x = 0; x < kGraphicsWidth; ++x) {
      // A glyph under text on both pages is blank on both: a counter that
      // counts on changes no picture.
      const std::size_t cell = row + static_cast<std::size_t>(x / kCellWidth);
      const auto at = static_cast<std::size_t>(x);
      if (was[at] == is[at] || (before.characters[cell] != 0 && after.characters[cell] != 0))
        continue;
      include(x, y, x + 1, y + 1);
    }
  }
  for (int cell = 0; cell < kTextRows * kTextColumns; ++cell) {
    const auto at = static_cast<std::size_t>(cell);
    if ((before.characters[at] != 0) == (after.characters[at] != 0)) continue;
    const int x = cell % kTextColumns * kCellWidth, y = cell / kTextColumns * kCellHeight;
    include(x, y, x + kCellWidth, y + kCellHeight);
  }
  if (right <= left) return {};
  CellRect changed;
  CellsOverPixels(left, right, box.width, kDotsAcross, kGraphicsWidth, changed.left, changed.right);
  CellsOverPixels(top, bottom, box.height, kDotsDown, kGraphicsHeight, changed.top, changed.bottom);
  return changed;
}

}  // namespace platform
