// Where the program's screen, the picture of the graphics screen and the
// status line go on a terminal of a given size.
#pragma once

namespace platform {

struct TerminalSize {
  int columns = 80, rows = 24;
  // The pixels of one cell, 0 when the terminal does not say.
  int cell_width = 0, cell_height = 0;
};

// Cells from 1, as the terminal counts them.
struct CellBox {
  int left = 1, top = 1, width = 0, height = 0;
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

struct TerminalLayout {
  // Below 80x25 the program's rows cannot all be shown.
  bool too_small = false;
  // The terminal row of the status line; 0 when it goes to the title.
  int status_row = 0;
  // The graphics screen's picture: the largest box at the 4:3 monitor's
  // aspect, and never smaller than the 80x25 text grid it carries.
  CellBox picture;
};

inline constexpr int kNeededColumns = 80;
inline constexpr int kNeededRows = 25;

TerminalLayout LayOut(const TerminalSize& size);

}  // namespace platform
