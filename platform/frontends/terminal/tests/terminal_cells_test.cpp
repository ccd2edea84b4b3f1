#include "platform/frontends/terminal/terminal_cells.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalCellsTest, AFrameSendsOnlyTheCellsThatChanged) {
  TerminalCells cells;
  cells.Resize(4, 2);
  cells.Put(1, 1, {"A", 7, 0});
  // The first frame paints every cell, whatever the terminal's own colours are.
  const std::string first = cells.Flush();
  EXPECT_EQ(first, "\x1b[1;1H\x1b[0;37;40mA   \x1b[2;1H    \x1b[0m");
  EXPECT_EQ(cells.Flush(), "") << "nothing changed, nothing is sent";

  cells.Put(2, 3, {"\xe2\x95\x90", 15, 1});  // ═ bright white on blue
  cells.Put(2, 4, {"x", 15, 1});
  EXPECT_EQ(cells.Flush(), "\x1b[2;3H\x1b[0;97;44m\xe2\x95\x90x\x1b[0m");

  cells.Clear();
  EXPECT_EQ(cells.Flush(), "\x1b[1;1H\x1b[0;37;40m \x1b[2;3H  \x1b[0m");
  cells.ScreenCleared();
  EXPECT_EQ(cells.Flush(), "\x1b[1;1H\x1b[0;37;40m    \x1b[2;1H    \x1b[0m")
      << "a cleared screen is painted again";
}

TEST(TerminalCellsTest, CgaColoursBecomeAnsiColours) {
  EXPECT_EQ(ColourSequence(0, 0), "\x1b[0;30;40m");
  EXPECT_EQ(ColourSequence(1, 4), "\x1b[0;34;41m");  // CGA blue is ANSI 4, red is 1
  EXPECT_EQ(ColourSequence(14, 7), "\x1b[0;93;47m");
  EXPECT_EQ(ColourSequence(11, 9), "\x1b[0;96;104m");
}

}  // namespace
}  // namespace platform
