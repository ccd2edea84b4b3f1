#include "platform/frontends/terminal/terminal_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A terminal that does not give its cell size has cells about twice as tall as wide.
constexpr double kUsualCellAspect = 0.5;
// The 640x350 screen filled the 4:3 monitor it was drawn for.
constexpr double kMonitorAspect = 4.0 / 3.0;

}  // namespace

TerminalLayout LayOut(const TerminalSize& size) {
  TerminalLayout layout;
  if (size.columns < kNeededColumns || size.rows < kNeededRows) {
    layout.too_small = true;
    return layout;
  }
  layout.status_row = size.rows > kNeededRows ? size.rows : 0;
  const int area_rows = layout.status_row ? size.rows - 1 : size.rows;
  const double cell_aspect = size.cell_width > 0 && size.cell_height > 0
                                 ? static_cast<double>(size.cell_width) / size.cell_height
                                 : kUsualCellAspect;
  // Width over height in cells for the monitor's aspect.
  const double cells_aspect = kMonitorAspect / cell_aspect;
  int width = size.columns;
  int height = static_cast<int>(std::lround(width / cells_aspect));
  if (height > area_rows) {
    height = area_rows;
    width = static_cast<int>(std::lround(height * cells_aspect));
  }
  width = std::clamp(width, kNeededColumns, size.columns);
  height = std::clamp(height, kNeededRows, area_rows);
  layout.picture = {1 + (size.columns - width) / 2, 1 + (area_rows - height) / 2, width, height};
  return layout;
}

}  // namespace platform
