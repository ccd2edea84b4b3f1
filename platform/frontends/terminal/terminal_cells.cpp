#include "platform/frontends/terminal/terminal_cells.h"

namespace platform {

namespace {

// CGA colour numbers to the terminal's ANSI colour numbers.
constexpr int kAnsiOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string ColourSequence(int foreground, int background) {
  const int fg = (foreground & 8 ? 90 : 30) + kAnsiOfCga[foreground & 7];
  const int bg = (background & 8 ? 100 : 40) + kAnsiOfCga[background & 7];
  return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

void TerminalCells::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  wanted_.assign(static_cast<std::size_t>(columns * rows), TerminalCell{});
  ScreenCleared();
}

void TerminalCells::Put(int row, int column, TerminalCell cell) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  wanted_[Index(row, column)] = std::move(cell);
}

void TerminalCells::Clear() {
  wanted_.assign(wanted_.size(), TerminalCell{});
}

void TerminalCells::ScreenCleared() {
  // The terminal's own default colours may be anything: every cell is painted once.
  shown_.assign(wanted_.size(), TerminalCell{""});
}

std::string TerminalCells::Flush() {
  std::string out;
  int cursor_row = 0, cursor_column = 0;  // where the terminal's cursor is, 0: unknown
  std::string colour;
  for (int row = 1; row <= rows_; ++row) {
    for (int column = 1; column <= columns_; ++column) {
      const TerminalCell& cell = wanted_[Index(row, column)];
      TerminalCell& shown = shown_[Index(row, column)];
      if (cell == shown) continue;
      if (row != cursor_row || column != cursor_column) {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
      }
      const std::string wanted_colour = ColourSequence(cell.foreground, cell.background);
      if (wanted_colour != colour) {
        out += wanted_colour;
        colour = wanted_colour;
      }
      out += cell.glyph;
      shown = cell;
      cursor_row = row;
      cursor_column = column + 1;
    }
  }
  if (!colour.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace platform
