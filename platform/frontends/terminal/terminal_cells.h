// The terminal's character cells as last sent, so a frame sends only the
// cells that changed and nothing when nothing did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct TerminalCell {
  std::string glyph = " ";                      // UTF-8, one column wide
  std::uint8_t foreground = 7, background = 0;  // CGA colour numbers 0-15

  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

class TerminalCells {
 public:
  // A blank grid; what the terminal shows is unknown until the first frame.
  void Resize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // Rows and columns from 1; outside the grid nothing happens.
  void Put(int row, int column, TerminalCell cell);
  // The cell the next frame shows.
  const TerminalCell& At(int row, int column) const { return wanted_[Index(row, column)]; }
  void Clear();

  // The bytes that turn what the terminal shows into this frame; the frame
  // becomes what it shows.
  std::string Flush();
  // The terminal's screen was cleared or is unknown: the next Flush paints every cell.
  void ScreenCleared();

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }

  int columns_ = 0, rows_ = 0;
  std::vector<TerminalCell> wanted_, shown_;
};

// The escape sequence that selects a CGA foreground and background colour.
std::string ColourSequence(int foreground, int background);

}  // namespace platform
