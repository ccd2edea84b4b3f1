#include "platform/frontends/terminal/terminal_layout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalLayoutTest, TheProgramsRowsAreNeverCoveredAndThePictureFillsTheRest) {
  struct Case {
    const char* what;
    TerminalSize size;
    bool too_small;
    int status_row;
    CellBox picture;
  };
  const Case cases[] = {
      {"80x24 is too small", {80, 24}, true, 0, {}},
      {"79x40 is too narrow", {79, 40}, true, 0, {}},
      {"80x25: the status goes to the title", {80, 25}, false, 0, {1, 1, 80, 25}},
      {"80x26: the status under the program", {80, 26}, false, 26, {1, 1, 80, 25}},
      {"100x30: at least the text grid, centred", {100, 30}, false, 30, {11, 1, 80, 29}},
      {"200x60: 4:3 of the rows above the status", {200, 60}, false, 60, {22, 1, 157, 59}},
      {"the cell size the terminal gives", {200, 60, 10, 15}, false, 60, {42, 1, 118, 59}},
      {"a tall terminal", {120, 80}, false, 80, {1, 18, 120, 45}},
  };
  for (const auto& c : cases) {
    const TerminalLayout layout = LayOut(c.size);
    EXPECT_EQ(layout.too_small, c.too_small) << c.what;
    if (c.too_small) continue;
    EXPECT_EQ(layout.status_row, c.status_row) << c.what;
    EXPECT_EQ(layout.picture, c.picture) << c.what;
  }
}

}  // namespace
}  // namespace platform
