#include "platform/frontends/terminal/graphics_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontends/terminal/tests/row_columns.h"
#include "platform/video/cp437.h"

namespace platform {
namespace {

using testing::ColumnOf;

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
  page.pixels.Set(0, 0, 1);  // the corner's glyph was drawn in attribute 1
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

// Writes `text` into the page's cells from (row, column), from 0, each
// glyph drawn in `attribute` (a blank lights no pixel).
void Write(GraphicsPage& page, int row, int column, const std::string& text, int attribute = 1) {
  for (std::size_t i = 0; i < text.size(); ++i, ++column) {
    const auto character = static_cast<std::uint8_t>(text[i]);
    page.characters[static_cast<std::size_t>(row * kTextColumns + column)] = character;
    if (character != ' ') page.pixels.Set(column * kCellWidth, row * kCellHeight, attribute);
  }
}

// A window as the program frames it: `width` inside, `lines` rows, title and footer centred.
void Frame(GraphicsPage& page, int row, int column, int width, int lines, const std::string& title,
           const std::string& footer) {
  const int right = column + width + 1, bottom = row + lines + 1;
  Write(page, row, column, "\xC9" + std::string(static_cast<std::size_t>(width), '\xCD') + "\xBB");
  Write(page, bottom, column,
        "\xC8" + std::string(static_cast<std::size_t>(width), '\xCD') + "\xBC");
  for (int r = row + 1; r < bottom; ++r) {
    Write(page, r, column, "\xBA");
    Write(page, r, column + 1, std::string(static_cast<std::size_t>(width), ' '));
    Write(page, r, right, "\xBA");
  }
  Write(page, row, (column + right - static_cast<int>(title.size()) + 1) / 2, title);
  Write(page, bottom, (column + right - static_cast<int>(footer.size()) + 1) / 2, footer);
}

const PlacedCharacter* Find(const std::vector<PlacedCharacter>& placed, int row, int column) {
  const PlacedCharacter* found = nullptr;
  for (const auto& each : placed)
    if (each.row == row && each.column == column) found = &each;
  return found;
}

TEST(GraphicsTextTest, FramesStretchWithThePictureAndTheTitleStaysCentred) {
  const auto placed = PlaceGraphicsText(FramedWindow(), {1, 1, 160, 50});
  EXPECT_EQ(Rows(placed, 5, 13), (std::vector<std::string>{
                                     "╔═════ T ═══╗",
                                     "║           ║",
                                     "║           ║",
                                     "║           ║",
                                     "╚═══════════╝",
                                 }));
  const PlacedCharacter* corner = Find(placed, 1, 1);
  const PlacedCharacter* line = Find(placed, 1, 2);
  ASSERT_TRUE(corner && line);
  EXPECT_EQ(*corner, (PlacedCharacter{1, 1, 0xC9, 1}));
  EXPECT_EQ(*line, (PlacedCharacter{1, 2, 0xCD, 1})) << "the line keeps its corner's colour";
}

TEST(GraphicsTextTest, AtTheTextGridsOwnSizeEveryCharacterStaysInItsCell) {
  GraphicsPage page;
  Frame(page, 6, 14, 50, 11, " Select ", " <Character> \x18 \x19 \x11\xC4\xD9 or use mouse ");
  Write(page, 8, 16, "1. REPLOT - Oops", 3);
  Write(page, 0, 49, "Points 1014");
  const auto placed = PlaceGraphicsText(page, {5, 3, 80, 25});
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const std::uint8_t wanted =
          page.characters[static_cast<std::size_t>(row * kTextColumns + column)];
      const PlacedCharacter* got = Find(placed, row + 3, column + 5);
      EXPECT_EQ(got ? got->character : 0, wanted == 0 ? 0 : wanted) << row << "," << column;
    }
  }
}

// At twice the grid's size the words of a row start where their cells lie,
// each in its own colour, and a window is one block over the picture.
TEST(GraphicsTextTest, EachRunStartsAtItsShareOfThePictureInItsOwnColour) {
  GraphicsPage page;
  page.pixels.Fill(0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1,
                   2);  // the picture under everything
  Write(page, 0, 0, "  Time 12.5 s");
  Write(page, 0, 50, "Points 1014");
  Write(page, 3, 2, "  1. REPLOT", 3);  // the highlighted line: blanks first, then its colour
  Write(page, 4, 2, "  2. PRINT", 1);
  const CellBox box{1, 1, 160, 50};
  const auto placed = PlaceGraphicsText(page, box);
  const auto rows = Rows(placed, 10, 160);
  EXPECT_EQ(ColumnOf(rows[0], "Time 12.5 s"), 5);
  EXPECT_EQ(ColumnOf(rows[0], "Points 1014"), 101) << "62 % across, as in the window";
  const PlacedCharacter* highlighted = Find(placed, 7, ColumnOf(rows[6], "1."));
  const PlacedCharacter* plain = Find(placed, 9, ColumnOf(rows[8], "2."));
  ASSERT_TRUE(highlighted && plain);
  EXPECT_EQ(highlighted->attribute, 3);
  EXPECT_EQ(plain->attribute, 1);
  // Every terminal cell of a program cell holding text is blank under it:
  // nothing of the picture shows between the stretched characters.
  EXPECT_EQ(rows[1].substr(0, 8), std::string(8, ' '));
  int blanks_on_second_row = 0;
  for (const auto& each : placed) blanks_on_second_row += each.row == 2 && each.character == ' ';
  EXPECT_EQ(blanks_on_second_row, 2 * (13 + 11));
}

TEST(GraphicsTextTest, AWindowKeepsItsFooterWholeAndCoversTheFrameBeneathIt) {
  GraphicsPage page;
  Frame(page, 0, 0, 78, 22, " AB123 - S1 ", " Use ESC for options ");
  // A window opened over the panel, reaching below its bottom line.
  Frame(page, 6, 7, 50, 17, " Phi Percentages ", " Press any key to continue. ");
  Write(page, 8, 9, "PHI   VALUE");
  Frame(page, 2, 58, 19, 1, " M ", " <Character> \x11\xC4\xD9 ");
  const auto placed = PlaceGraphicsText(page, {1, 1, 160, 50});
  const auto rows = Rows(placed, 50, 160);
  const auto footer_row = [&](const std::string& part) {
    for (std::size_t row = 0; row < rows.size(); ++row)
      if (rows[row].find(part) != std::string::npos) return static_cast<int>(row) + 1;
    return -1;
  };
  EXPECT_EQ(footer_row(" Press any key to continue. "), 49);
  EXPECT_NE(footer_row("═ <Character> ◄─┘ ═"), -1) << "the footer's own lines stay in it";
  // The panel's bottom line stops at the window over it: inside, only the window's text.
  // The panel's bottom line stops at the window over it: inside, only the window's text.
  const std::string& bottom_of_panel = rows[static_cast<std::size_t>(23 * 2)];
  const int left = ColumnOf(bottom_of_panel, "║");
  EXPECT_EQ(left, 1 + 7 * 2) << bottom_of_panel;
  EXPECT_EQ(ColumnOf(bottom_of_panel, "║" + std::string(101, ' ') + "║"), left) << bottom_of_panel;
  const std::string& table = rows[static_cast<std::size_t>(8 * 2)];
  EXPECT_EQ(ColumnOf(table, "PHI"), 1 + 9 * 2);
  EXPECT_EQ(ColumnOf(table, "VALUE"), 1 + 15 * 2);
}

// A label the pen drew by pixel shows as characters where it falls, on
// blank cells, and a window over it still covers it.
TEST(GraphicsTextTest, PenDrawnLabelsStandAsCharactersWhereTheyFall) {
  GraphicsPage page;
  for (int x = 320; x < 344; ++x) page.pixels.Set(x, 172, 3);
  page.pen_texts.push_back({320, 175, 344, "2.0\xED", 3});
  page.pen_texts.push_back({40, 30, 64, "1.5\xED", 3});
  Frame(page, 0, 2, 20, 3, " Phi ", "");
  const auto placed = PlaceGraphicsText(page, {1, 1, 160, 50});
  const auto rows = Rows(placed, 50, 160);
  // Pixel (320, 173) lies in cell 81 across and 25 down.
  EXPECT_EQ(ColumnOf(rows[24], "2.0φ"), 81) << rows[24];
  const PlacedCharacter* digit = Find(placed, 25, 81);
  ASSERT_TRUE(digit);
  EXPECT_EQ(digit->attribute, 3);
  const std::string phi = "φ";
  EXPECT_EQ(rows[24].substr(rows[24].find(phi) + phi.size(), 4), "    ")
      << "the glyphs' cells are blank";
  for (const auto& row : rows) EXPECT_EQ(row.find("1.5"), std::string::npos) << row;
}

}  // namespace
}  // namespace platform
