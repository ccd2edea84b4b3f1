#include "plot/screen_plot.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/phi_table.h"
#include "platform/program_exit.h"
#include "plot/tests/plot_test_support.h"
#include "reports/raw_data_files.h"

namespace gdl::testing {
namespace {

constexpr int CleanRow = 100;  // above every label, below the top edge

using ScreenPlotTest = PlotTest;

TEST_F(ScreenPlotTest, PlotScreenCarriesTheSampleAndKeepsItsFrameOnPageZero) {
  DrawPlotScreen();

  EXPECT_EQ(PlotTitle, " AB123 - TUBE-7 ");
  EXPECT_EQ(PlotFooter, " Use ESC for options or \x1B \x1A to rescale ");
  auto& video = host_.video();
  EXPECT_EQ(video.Mode(), platform::ScreenMode::Graphics);
  EXPECT_EQ(video.DisplayedPage(), 0);
  EXPECT_EQ(video.DrawnPage(), 0);
  EXPECT_NE(host_.Row(1).find(" AB123 - TUBE-7 "), std::string::npos) << host_.Row(1);
  EXPECT_NE(host_.Row(24).find(" Use ESC for options or \u2190 \u2192 to rescale "),
            std::string::npos)
      << host_.Row(24);
  EXPECT_EQ(host_.Row(1).substr(0, 3), "\u2554");  // the frame's top left corner
  // Each drawing rebuilds the phi window's text through PHIDUMMY.
  EXPECT_EQ(PhiLines(1), "PHI          VALUE    PERCENTAGE");
  EXPECT_TRUE(std::filesystem::exists(host_.folder() / "PHIDUMMY"));
}

TEST_F(ScreenPlotTest, CurvePointsLandOnTheirPixels) {
  struct Case {
    int point;
    Integer count;
    int x, y;
  };
  const std::vector<Case> cases = {
      {1, 306, 10, 15},      // RunMax on the top row
      {50, 200, 59, 121},    //
      {400, 250, 409, 71},   //
      {621, 0, 630, 321},    // RunMin on the bottom row
      {622, 100, 631, 221},  // the last point on the right edge
  };
  for (const auto& c : cases) RunCounts[static_cast<std::size_t>(c.point)] = c.count;

  DrawPlotScreen();

  for (const auto& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), 3) << "point " << c.point;
    EXPECT_EQ(Pixel(c.x, c.y - 1), 0) << "point " << c.point;  // dots, not lines
  }
  // The closing point at (PlotExtent / 2 + 10, RunMax / 2).
  EXPECT_EQ(Pixel(ViewLeft + 321, ViewBottom - 153), 3);
}

TEST_F(ScreenPlotTest, BoundaryLinesStandAtTheFirstPointPastEachClassTime) {
  struct Case {
    Integer extent;
    Integer delay;
    std::vector<int> points;
  };
  const std::vector<Case> cases = {
      {361, 10, {94, 112, 130, 152, 190, 237, 300}},
      {622, 10, {94, 112, 130, 152, 190, 237, 300, 430}},
      {3614, 10, {94, 112, 130, 152, 190, 237, 300, 430, 630, 1010, 1890, 3210}},
      // 226 x TimeStep falls just short of 11.3 s as singles hold them.
      {622, 0, {84, 102, 120, 142, 180, 227, 290, 420, 620}},
  };
  for (const auto& c : cases) {
    SampleInfo.DelayFactor = c.delay;
    ComputeClassBoundaries();
    SetScale(c.extent, 0, 306, 150);

    DrawPlotScreen();

    std::set<int> expected;
    for (int point : c.points) expected.insert(ScreenX(point));
    std::set<int> lit;
    for (int x = ViewLeft; x <= ViewRight; ++x)
      if (Pixel(x, CleanRow) == 3) lit.insert(x);
    EXPECT_EQ(lit, expected) << "extent " << c.extent << ", delay " << c.delay;
    // Each line runs from RunMin to RunMax.
    EXPECT_EQ(Pixel(ScreenX(c.points.back()), ViewTop), 3) << "extent " << c.extent;
  }
}

// Boundaries all at 0 s are each passed by one point; the search stops after
// the table's thirteenth and reads nothing past it.
TEST_F(ScreenPlotTest, BoundarySearchEndsWithTheTable) {
  ClassBoundary.fill(0);
  DrawPlotScreen();

  std::set<int> lit;
  for (int x = ViewLeft; x <= ViewRight; ++x)
    if (Pixel(x, CleanRow) == 3) lit.insert(x);
  std::set<int> expected;
  for (int point = 1; point <= 13; ++point) expected.insert(ScreenX(point));
  EXPECT_EQ(lit, expected);
}

TEST_F(ScreenPlotTest, EntriesPastTheRunAreDrawnAndEmptyOnesClipped) {
  LoadRun(std::vector<Integer>(300, 0));
  RunCounts[320] = 200;  // filled by the scan after the run's end
  DrawPlotScreen();

  EXPECT_EQ(Pixel(ViewLeft + 320, ViewBottom - 200), 3);
  // EmptyMark lies far below RunMin: nothing of it reaches the window.
  EXPECT_EQ(Picture(ViewLeft + 500, ViewBottom, ViewLeft + 510, ViewBottom), "...........\n");
}

TEST_F(ScreenPlotTest, ArrowStepsWalkTheExtentWithinItsLimits) {
  struct Case {
    Integer start;
    bool widen;
    Integer expected;
    bool beep;
  };
  const std::vector<Case> cases = {
      {400, false, 39, false},  {361, false, 361, true},  {3253, true, 3614, false},
      {3500, true, 3500, true}, {3615, true, 3615, true}, {3615, false, 3254, false},
      {622, true, 983, false},  {622, false, 261, false},
  };
  DrawPlotScreen();
  for (const auto& c : cases) {
    PlotExtent = c.start;
    const int beeps = host_.video().Beeps();

    if (c.widen) {
      WidenPlot();
    } else {
      NarrowPlot();
    }

    EXPECT_EQ(PlotExtent, c.expected) << "from " << c.start;
    EXPECT_EQ(host_.video().Beeps() - beeps, c.beep ? 1 : 0) << "from " << c.start;
    // Redrawn for the extent it now has, a refused step included.
    EXPECT_EQ(Pixel(ScreenX(PlotExtent / 2.0 + 10), ViewBottom - 153), 3) << "from " << c.start;
  }
}

// Three runs in the ring, the one written last being RawDat2.dat; each file
// holds ten points at its own level.
class OverplotTest : public ScreenPlotTest {
 protected:
  OverplotTest() {
    host_.WriteFile("RawIndex.dat", " 2 \r\n");
    WriteRun(1, 50);
    WriteRun(2, 150);
    WriteRun(3, 100);
  }

  void WriteRun(int file, int level) {
    std::string text = " 10 \r\nAB\r\n100\r\nEARLIER\r\n";
    for (int i = 1; i <= 10; ++i) {
      text += ' ';
      text += std::to_string(level);
      text += " \r\n";
    }
    host_.WriteFile("RawDat" + std::to_string(file) + ".dat", text);
  }

  // Point 5 of an overplot at `level`.
  int OverplotPixel(int level) { return Pixel(ViewLeft + 5, ViewBottom - level); }
};

TEST_F(OverplotTest, OverplotsReadTheRingBackwardsAndAccumulate) {
  DrawPlotScreen();

  OverplotRun();
  EXPECT_EQ(OverplotCount, 1);
  EXPECT_EQ(OverplotPixel(50), 3);  // RawDat1.dat
  EXPECT_EQ(OverplotPixel(100), 0);
  EXPECT_EQ(Pixel(ViewLeft + 11, ViewBottom - 50), 0);  // the file's ten points only

  OverplotRun();
  EXPECT_EQ(OverplotPixel(100), 3);  // RawDat3.dat
  OverplotRun();
  EXPECT_EQ(OverplotPixel(150), 3);  // RawDat2.dat, the one written last
  EXPECT_EQ(OverplotPixel(50), 3);

  DrawPlot();
  EXPECT_EQ(OverplotCount, 0);
  EXPECT_EQ(OverplotPixel(50), 0);
  OverplotRun();
  EXPECT_EQ(OverplotPixel(50), 3);  // the ring is read from its start again
}

TEST_F(OverplotTest, ARefusedOverplotDrawsNothingAndBeeps) {
  DrawPlotScreen();
  for (int i = 0; i < 3; ++i) OverplotRun();
  const int beeps = host_.video().Beeps();
  OverplotRun();  // a fourth one
  EXPECT_EQ(host_.video().Beeps(), beeps + 1);
  EXPECT_EQ(OverplotLength, 0);
}

// A damaged ring file is named with its fault in the error window, which
// waits for a key; the plot stays as it was.
TEST_F(OverplotTest, ADamagedRingFileIsNamedInTheErrorWindow) {
  host_.WriteFile("RawDat1.dat", " 10 \r\nAB\r\n100\r\nEARLIER\r\n 50 \r\n");
  DrawPlotScreen();
  const int beeps = host_.video().Beeps();
  const int status = host_.Run([] { OverplotRun(); });
  EXPECT_EQ(status, platform::kExitScriptEnded) << "the window waits for a key";
  EXPECT_NE(host_.Row(3).find("\u2502 No overplot:"), std::string::npos) << host_.Row(3);
  EXPECT_NE(host_.Row(4).find("\u2502 RawDat1.dat: the file ends at line"), std::string::npos)
      << host_.Row(4);
  EXPECT_EQ(host_.video().Beeps(), beeps + 1);
  EXPECT_EQ(OverplotLength, 0);
}

TEST_F(OverplotTest, OverplotIsClippedToTheCurrentScale) {
  SetScale(622, 0, 102, 150);  // three pixel rows a count; RawDat2.dat's 150 lies above RunMax
  DrawPlotScreen();
  OverplotRun();
  OverplotRun();
  OverplotRun();

  std::set<int> lit;
  for (int y = ViewTop; y <= ViewBottom; ++y)
    if (Pixel(ViewLeft + 5, y) == 3) lit.insert(y);
  EXPECT_EQ(lit, (std::set<int>{ViewBottom - 300, ViewBottom - 150, ViewBottom}));
}

// A plot without a vertical or a horizontal range leaves the window empty
// rather than dividing by zero.
TEST_F(OverplotTest, PlotWithoutARangeStaysEmpty) {
  struct Case {
    Integer extent, run_min, run_max;
  };
  for (const Case c : {Case{622, 200, 200}, Case{0, 0, 306}}) {
    LoadRun(std::vector<Integer>(622, 200));
    SetScale(c.extent, c.run_min, c.run_max, 0);
    DrawPlotScreen();
    OverplotRun();

    const std::string empty_row(ViewRight - ViewLeft + 1, '.');
    std::string empty;
    for (int y = ViewTop; y <= ViewBottom; ++y) empty += empty_row + "\n";
    EXPECT_EQ(Picture(ViewLeft, ViewTop, ViewRight, ViewBottom), empty)
        << "extent " << c.extent << ", range " << c.run_min << " to " << c.run_max;
    EXPECT_EQ(PhiLines(1), "PHI          VALUE    PERCENTAGE");
  }
}

}  // namespace
}  // namespace gdl::testing
