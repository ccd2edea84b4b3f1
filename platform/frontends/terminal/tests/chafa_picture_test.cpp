#include "platform/frontends/terminal/chafa_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace platform {
namespace {

TEST(ChafaPictureTest, PixelsAreOfferedOnlyWhereTheTerminalHasThem) {
  struct Case {
    const char* term;
    bool answers_sixel;
    PixelProtocol expected;
  };
  const Case cases[] = {
      {"xterm-kitty", false, PixelProtocol::Kitty},
      {"xterm-256color", false, PixelProtocol::None},
      {"xterm-256color", true, PixelProtocol::Sixel},
      {"linux", false, PixelProtocol::None},
  };
  for (const char* variable : {"KITTY_WINDOW_ID", "TERM_PROGRAM", "VTE_VERSION", "TMUX"})
    ::unsetenv(variable);
  for (const auto& c : cases) {
    ::setenv("TERM", c.term, 1);
    EXPECT_EQ(DetectPixelProtocol(c.answers_sixel), c.expected) << c.term;
  }
}

TEST(ChafaPictureTest, APictureIsOneImageInTheTerminalsProtocol) {
  ScreenImage picture(640, 350);
  picture.Put(10, 10, {255, 255, 255});
  ChafaPicture chafa;
  const std::string kitty =
      chafa.DrawPixels(picture, {1, 1, 80, 25}, {80, 26, 10, 20}, PixelProtocol::Kitty);
  EXPECT_EQ(kitty.rfind("\x1b_G", 0), 0u);
  const std::string sixel =
      chafa.DrawPixels(picture, {1, 1, 80, 25}, {80, 26, 10, 20}, PixelProtocol::Sixel);
  EXPECT_EQ(sixel.rfind("\x1bP", 0), 0u);
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
}

TEST(ChafaPictureTest, SymbolsDrawThePixelsAndLeaveTheTextCellsToTheText) {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  video.DrawLine(0, 175, 639, 175, 3);  // across the middle of the screen
  GraphicsPage page = video.Graphics(0);
  // A character in the top left cell, its glyph drawn as pixels under it.
  page.characters[0] = 'A';
  for (int y = 0; y < kCellHeight; ++y) page.pixels.Set(0, y, 3);
  TerminalCells cells;
  cells.Resize(100, 40);
  ChafaPicture chafa;
  const CellBox box{11, 3, 80, 30};
  chafa.DrawSymbols(page, box, cells);
  const auto drawn = [&](int row) {
    int count = 0;
    for (int column = box.left; column < box.left + box.width; ++column)
      count += cells.At(row, column).glyph != " ";
    return count;
  };
  // Line 175 of 350 falls in the picture's row 15 of 30.
  EXPECT_GE(drawn(box.top + 15), 78);
  EXPECT_EQ(drawn(box.top + 5), 0);
  EXPECT_EQ(drawn(box.top + 25), 0);
  // The text cell's glyph is left out: its character goes over the picture instead.
  EXPECT_EQ(cells.At(box.top, box.left).glyph, " ");
  EXPECT_EQ(cells.At(box.top + 15, box.left + 40).foreground, 15);  // attribute 3, white

  // New text over the same picture keeps it; a new line on it is drawn, a
  // single line of pixels though a cell stands for almost twelve.
  page.characters[1] = 'B';
  chafa.DrawSymbols(page, box, cells);
  EXPECT_GE(drawn(box.top + 15), 78);
  for (int x = 0; x < kGraphicsWidth; ++x) page.pixels.Set(x, 60, 3);
  chafa.DrawSymbols(page, box, cells);
  EXPECT_GE(drawn(box.top + 5), 78);
}

std::string Described(const TerminalCell& cell) {
  return "'" + cell.glyph + "' " + std::to_string(cell.foreground) + " on " +
         std::to_string(cell.background);
}

TEST(ChafaPictureTest, ConvertingOnlyTheChangedCellsDrawsWhatAWholeConversionDraws) {
  struct Step {
    const char* name;
    std::function<void(VideoAdapter&)> change;
  };
  const Step steps[] = {
      {"a diagonal", [](VideoAdapter& v) { v.DrawLine(0, 0, 639, 349, 3); }},
      {"a point", [](VideoAdapter& v) { v.DrawLine(300, 100, 300, 100, 2); }},
      {"a short segment", [](VideoAdapter& v) { v.DrawLine(301, 100, 309, 104, 1); }},
      {"a text over the diagonal",
       [](VideoAdapter& v) {
         v.Locate(3, 5);
         v.Print("PHI 2.50");
       }},
      {"the text replaced",
       [](VideoAdapter& v) {
         v.Locate(3, 5);
         v.Print("PHI 2.75");
       }},
      {"a filled box", [](VideoAdapter& v) { v.SetViewport(400, 200, 520, 260, 2, 3); }},
      {"a line over box and text", [](VideoAdapter& v) { v.DrawLine(0, 30, 639, 240, 3); }},
      {"the screen cleared", [](VideoAdapter& v) { v.SetViewport(0, 0, 639, 349, 0, -1); }},
  };
  for (const CellBox& box : {CellBox{1, 1, 80, 25}, CellBox{22, 1, 157, 59}}) {
    VideoAdapter video;
    video.SetScreenMode(ScreenMode::Graphics);
    ChafaPicture kept;
    TerminalCells drawn, whole;
    drawn.Resize(box.left + box.width, box.top + box.height);
    whole.Resize(box.left + box.width, box.top + box.height);
    kept.DrawSymbols(video.Graphics(0), box, drawn);
    for (const Step& step : steps) {
      step.change(video);
      kept.DrawSymbols(video.Graphics(0), box, drawn);
      ChafaPicture afresh;
      afresh.DrawSymbols(video.Graphics(0), box, whole);
      for (int row = box.top; row < box.top + box.height; ++row)
        for (int column = box.left; column < box.left + box.width; ++column)
          ASSERT_TRUE(drawn.At(row, column) == whole.At(row, column))
              << step.name << ": " << Described(drawn.At(row, column)) << " instead of "
              << Described(whole.At(row, column)) << ", " << box.width << "x" << box.height
              << " box, row " << row << " column " << column;
    }
  }
}

}  // namespace
}  // namespace platform
