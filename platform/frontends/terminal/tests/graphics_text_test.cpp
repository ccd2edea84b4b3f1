#include "platform/frontends/terminal/graphics_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/cp437.h"

namespace platform {
namespace {

// A small framed window with a title, as the program's windows are drawn.
GraphicsPage FramedWindow() {
  GraphicsPage page;
  const auto put = [&](int row, int column, std::uint8_t character) {
    page.characters[static_cast<std::size_t>(row * kTextColumns + column)] = character;
  };
  const std::string top = "\xC9\xCD T \xCD\xBB", bottom = "\xC8\xCD\xCD\xCD\xCD\xCD\xBC";
  for (int column = 0; column < 7; ++column) {
    put(0, column, static_cast<std::uint8_t>(top[static_cast<std::size_t>(column)]));
    put(2, column, static_cast<std::uint8_t>(bottom[static_cast<std::size_t>(column)]));
  }
  put(1, 0, 0xBA);
  put(1, 6, 0xBA);
  page.pixels[0] = 1;  // the corner's glyph was drawn in attribute 1
  return page;
}

std::vector<std::string> Rows(const std::vector<PlacedCharacter>& placed, int rows, int columns) {
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows),
                                              std::vector<std::string>(columns, " "));
  for (const auto& each : placed) {
    if (each.row > rows || each.column > columns) continue;
    cells[static_cast<std::size_t>(each.row - 1)][static_cast<std::size_t>(each.column - 1)] =
        std::string(Cp437ToUtf8(each.character));
  }
  std::vector<std::string> lines;
  for (const auto& row : cells) {
    std::string line;
    for (const auto& cell : row) line += cell;
    lines.push_back(line);
  }
  return lines;
}

TEST(GraphicsTextTest, FramesStretchWithThePictureAndWordsStayWhole) {
  const auto placed = PlaceGraphicsText(FramedWindow(), {1, 1, 160, 50});
  EXPECT_EQ(Rows(placed, 5, 13), (std::vector<std::string>{
                                     "╔═══ T ═════╗",
                                     "║           ║",
                                     "║           ║",
                                     "║           ║",
                                     "╚═══════════╝",
                                 }));
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed[0], (PlacedCharacter{1, 1, 0xC9, 1}));
  EXPECT_EQ(placed[1], (PlacedCharacter{1, 2, 0xCD, 1})) << "the line keeps its corner's colour";
}

TEST(GraphicsTextTest, AtTheTextGridsOwnSizeEveryCharacterStaysInItsCell) {
  const GraphicsPage page = FramedWindow();
  const auto placed = PlaceGraphicsText(page, {5, 3, 80, 25});
  EXPECT_EQ(placed.size(), 7u + 2u + 7u);
  for (const auto& each : placed) {
    const int row = each.row - 3, column = each.column - 5;
    EXPECT_EQ(page.characters[static_cast<std::size_t>(row * kTextColumns + column)],
              each.character);
  }
}

}  // namespace
}  // namespace platform
