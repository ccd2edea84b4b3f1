#include "plot/boundary_label.h"

#include <string>
#include <vector>

#include "plot/screen_plot.h"
#include "plot/tests/plot_test_support.h"

namespace gdl::testing {
namespace {

// 160 points across the window spread the first four labels 70 pixels
// apart; with a signal range of 150 counts label k stands 4 k pixels above
// the bottom row.
class BoundaryLabelTest : public PlotTest {
 protected:
  BoundaryLabelTest() { SetScale(160, 0, 306, 150); }

  static int LabelX(int point) { return ScreenX(point); }
  static int LabelY(int boundary) { return ViewBottom - 4 * boundary; }
};

// Each picture spans x - 6 to x + 22 and y - 9 to y + 2 around the label's
// point (x, y). The boundary line runs through above and below the cleared
// box; a negative label sits one row higher than a positive one.
TEST_F(BoundaryLabelTest, LabelsReadTheirPhiValueBesideTheirLine) {
  struct Case {
    int boundary;
    int point;
    const char* picture;
  };
  const std::vector<Case> cases = {
      {1, 94,  // -1.5ø
       "......#......................\n"
       "......#......................\n"
       ".............................\n"
       "......#........###...........\n"
       ".....##........#......#.#....\n"
       "......#........###...#.#.....\n"
       ".###..#..........#...###.....\n"
       "......#....#.....#...#.#.....\n"
       ".....###...#...##...#.#......\n"
       ".............................\n"
       ".............................\n"
       "......#......................\n"},
      {2, 112,  // -1.0ø
       "......#......................\n"
       "......#......................\n"
       ".............................\n"
       "......#.........#............\n"
       ".....##........#.#....#.#....\n"
       "......#........#.#...#.#.....\n"
       ".###..#........#.#...###.....\n"
       "......#....#...#.#...#.#.....\n"
       ".....###...#....#...#.#......\n"
       ".............................\n"
       ".............................\n"
       "......#......................\n"},
      {3, 130,  // -0.5ø: the whole part's digit 0
       "......#......................\n"
       "......#......................\n"
       ".............................\n"
       "......#........###...........\n"
       ".....#.#.......#......#.#....\n"
       ".....#.#.......###...#.#.....\n"
       ".###.#.#.........#...###.....\n"
       ".....#.#...#.....#...#.#.....\n"
       "......#....#...##...#.#......\n"
       ".............................\n"
       ".............................\n"
       "......#......................\n"},
      {4, 152,  // 0.0ø, without a sign
       "......#......................\n"
       "......#......................\n"
       ".............................\n"
       ".............................\n"
       "..#.........#................\n"
       ".#.#.......#.#....#.#........\n"
       ".#.#.......#.#...#.#.........\n"
       ".#.#.......#.#...###.........\n"
       ".#.#...#...#.#...#.#.........\n"
       "..#....#....#...#.#..........\n"
       ".............................\n"
       "......#......................\n"},
  };
  DrawPlotScreen();
  for (const auto& c : cases) {
    const int x = LabelX(c.point), y = LabelY(c.boundary);
    EXPECT_EQ(Picture(x - 6, y - 9, x + 22, y + 2), c.picture) << "boundary " << c.boundary;
  }
}

TEST_F(BoundaryLabelTest, LabelHidesTheCurveUnderItsBox) {
  // Points 95 to 110 at the first label's height: those within its box
  // (x - 4 to x + 20) are cleared, the rest stay.
  for (int i = 95; i <= 110; ++i) RunCounts[static_cast<std::size_t>(i)] = 4;
  DrawPlotScreen();

  const int x = LabelX(94), y = LabelY(1);
  EXPECT_EQ(Picture(x - 4, y, x + 20, y), std::string(25, '.') + "\n");
  EXPECT_EQ(Pixel(ScreenX(110), y), 3);
}

TEST_F(BoundaryLabelTest, FullScaleCarriesTwelveLabelsUpToFourPhi) {
  SetScale(3614, 0, 306, 150);
  DrawPlotScreen();

  // 4.0ø at point 3210: the digit 4, the point and the 0.
  const int x = ScreenX(3210), y = LabelY(12);
  EXPECT_EQ(Picture(x - 6, y - 6, x + 8, y),
            "...............\n"
            ".#.#.......#...\n"
            ".#.#......#.#..\n"
            ".#.#......#.#..\n"
            ".###......#.#..\n"
            "...#..#...#.#..\n"
            "...#..#....#...\n");
}

}  // namespace
}  // namespace gdl::testing
