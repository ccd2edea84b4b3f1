/*
 * Runs PrinterPlot against a simulated printer and checks the bytes that arrive. The plot has a
 * fixed layout, a banner, a line-spacing command, 27 graphics lines of equal length and a page
 * end, so the tests find a dot column by arithmetic on byte offsets. The fixture loads a run and
 * its scale; a test then alters counts, scale or class boundaries, prints, and reads the columns
 * back. Printed output accumulates within a test, so tests that print repeatedly note its size
 * before each plot.
 */
#include "plot/printer_plot.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plot/tests/plot_test_support.h"

namespace gdl::testing {
namespace {

constexpr std::size_t BannerBytes = 78 + 2;
constexpr std::size_t SpacingBytes = 3 + 2;
// Four header bytes, one byte for each of the 480 dot columns, then the line end: 486 bytes. Frame
// lines and bands share this length, which lets the helpers reach a line by multiplication.
constexpr std::size_t GraphicsLineBytes = 4 + 480 + 2;
constexpr int GraphicsLines = 27;  // the two frame lines and 25 bands
// 80 + 5 + 27 * 486 + 2 + 3 = 13212 bytes; the last two terms are ESC "2" and the form feed with
// the printer reset.
constexpr std::size_t PlotBytes =
    BannerBytes + SpacingBytes + GraphicsLines * GraphicsLineBytes + 2 + 3;

class PrinterPlotTest : public PlotTest {
 protected:
  // A run of 700 points falling from 200 to 0 counts over 200 dot rows.
  PrinterPlotTest() {
    // Column x prints point 7x, whose count here is 200 - 2x, so the curve drops two dot rows per
    // column: column 10 shows point 70 at 180. The range of 200 counts over 200 rows makes one
    // count one row.
    std::vector<Integer> counts;
    for (int i = 1; i <= 700; ++i)
      counts.push_back(static_cast<Integer>(std::max(0, 200 - 2 * (i / 7))));
    LoadRun(counts);
    SetScale(700, 0, 200, 150);
  }

  // Graphics line `line` (0 the top frame, 1 to 25 the bands from the top,
  // 26 the bottom frame) as printed.
  std::string GraphicsLine(int line) const {
    // The offset starts at the first byte ever printed, so this helper and the two built on it see
    // only a test's first plot.
    return host_.printed().substr(BannerBytes + SpacingBytes + line * GraphicsLineBytes,
                                  GraphicsLineBytes);
  }
  // Column x (1 to 480) of band `band` (1 to 25).
  int Column(int band, int x) const {
    // The header fills indexes 0 to 3, which puts column 1 at index 4. The cast keeps a full
    // column at 255 where char is signed; it would otherwise compare as -1.
    return static_cast<unsigned char>(GraphicsLine(band)[static_cast<std::size_t>(3 + x)]);
  }
  // Column x of every band, from the top.
  std::vector<int> ColumnDown(int x) const {
    std::vector<int> bytes;
    for (int band = 1; band <= 25; ++band) bytes.push_back(Column(band, x));
    return bytes;
  }
};

TEST_F(PrinterPlotTest, SmallRunMatchesItsGoldenBytes) {
  PrinterPlot();

  // Both files are opened in binary so that line ends and control bytes pass unchanged. An absent
  // golden file reads as empty and fails the comparison, which still writes the .actual file.
  const std::string golden = std::string(PLOT_GOLDEN_DIR) + "/printer_plot_700_points.bin";
  std::ifstream in(golden, std::ios::binary);
  std::ostringstream expected;
  expected << in.rdbuf();
  if (host_.printed() != expected.str()) {
    std::ofstream(golden + ".actual", std::ios::binary) << host_.printed();
    ADD_FAILURE() << "the printer plot differs from " << golden << "; see " << golden << ".actual";
  }
}

TEST_F(PrinterPlotTest, EveryLineKeepsItsFrameAndLength) {
  PrinterPlot();
  const std::string& bytes = host_.printed();

  ASSERT_EQ(bytes.size(), PlotBytes);
  EXPECT_EQ(bytes.substr(0, BannerBytes), std::string(PlotBanner) + "\r\n");
  // The literal is split because a hex escape swallows every hex digit after it: "A" would
  // otherwise become part of the escape. The "2" in the page end needs the same split.
  EXPECT_EQ(bytes.substr(BannerBytes, SpacingBytes), std::string("\x1B"
                                                                 "A\x08\r\n"));
  // The column count goes low byte first: 0xE0 + 256 * 1 = 480.
  const std::string head =
      "\x1B"
      "K\xE0\x01";
  // The top frame fires only the lowest pin and the bottom frame only the highest, so both lines
  // adjoin the bands between them.
  EXPECT_EQ(GraphicsLine(0), head + std::string(480, '\x01') + "\r\n");
  EXPECT_EQ(GraphicsLine(26), head + std::string(480, '\x80') + "\r\n");
  for (int band = 1; band <= 25; ++band) {
    const std::string line = GraphicsLine(band);
    EXPECT_EQ(line.substr(0, 4), head) << "band " << band;
    EXPECT_EQ(line.substr(484), "\r\n") << "band " << band;
    EXPECT_EQ(Column(band, 1), 255) << "band " << band;
    EXPECT_EQ(Column(band, 480), 255) << "band " << band;
    // An inner column here is blank, a single dot (a power of two) or a full 255, so the values 13
    // and 10 cannot occur as data.
    EXPECT_EQ(line.substr(4, 480).find_first_of("\r\n"), std::string::npos) << "band " << band;
  }
  EXPECT_EQ(bytes.substr(PlotBytes - 5), std::string("\x1B"
                                                     "2\x0C\x1B@"));

  PrinterPlot();  // the same run prints the same bytes
  EXPECT_EQ(host_.printed().substr(PlotBytes), bytes.substr(0, PlotBytes));
}

// Band b holds rows 201 - 8b to 208 - 8b, the highest row on pin value 128. Row 100 falls in band
// 13, three rows above its lowest row 97, which gives 1 << 3 = 8.
TEST_F(PrinterPlotTest, DotsFallOnTheirRowsAndBandsOfTheScale) {
  struct Case {
    const char* what;
    Integer count, run_min, run_max;
    int band, pins;  // band 0: no dot in any band
  };
  const std::vector<Case> cases = {
      {"RunMax, exact scale", 300, 100, 300, 1, 128},
      {"RunMax, scale held a little large", 107, 100, 107, 1, 64},  // 7 / 200 as a single
      {"the middle row", 200, 100, 300, 13, 8},                     // row 100: band 97 to 104
      {"row 1, the lowest printed", 101, 100, 300, 25, 1},
      {"RunMin, row 0", 100, 100, 300, 0, 0},
      {"below RunMin", 50, 100, 300, 0, 0},
      {"above RunMax", 400, 100, 300, 0, 0},
      {"never filled", EmptyMark, 100, 300, 0, 0},
  };
  for (const auto& c : cases) {
    SetScale(700, c.run_min, c.run_max, 150);
    RunCounts[70] = c.count;  // column 10
    const std::size_t start = host_.printed().size();
    PrinterPlot();
    const std::string printed = host_.printed().substr(start);

    for (int band = 1; band <= 25; ++band) {
      const int byte = static_cast<unsigned char>(
          printed[BannerBytes + SpacingBytes + band * GraphicsLineBytes + 3 + 10]);
      EXPECT_EQ(byte, band == c.band ? c.pins : 0) << c.what << ", band " << band;
    }
  }
}

TEST_F(PrinterPlotTest, BoundaryBarsRunThroughEveryBand) {
  struct Case {
    Integer delay;
    std::vector<int> bar_columns;  // the first column whose time reaches each boundary
  };
  const std::vector<Case> cases = {
      {10, {14, 16, 19, 22, 28, 34, 43, 62, 90}},
      {0, {12, 15, 18, 21, 26, 33, 42, 60, 89}},
  };
  // A bar stands at the first multiple of 7 at or past the boundary's point: with delay 10 the
  // first boundary is reached at point 94, and 13 * 7 = 91 falls short, so column 14 (point 98)
  // carries it. Boundaries past point 700 get no bar.
  for (const auto& c : cases) {
    SampleInfo.DelayFactor = c.delay;
    ComputeClassBoundaries();
    const std::size_t start = host_.printed().size();
    PrinterPlot();
    const std::string printed = host_.printed().substr(start);

    std::vector<int> bars;
    // Columns 1 and 480 are left out because the frame fills them in every band and they would
    // pass for bars.
    for (int x = 2; x < 480; ++x) {
      bool full = true;
      for (int band = 1; band <= 25; ++band)
        full = full &&
               static_cast<unsigned char>(
                   printed[BannerBytes + SpacingBytes + band * GraphicsLineBytes + 3 + x]) == 255;
      if (full) bars.push_back(x);
    }
    EXPECT_EQ(bars, c.bar_columns) << "delay " << c.delay;
  }
}

TEST_F(PrinterPlotTest, BoundarySearchEndsWithTheTable) {
  ClassBoundary.fill(0);  // every column would pass a boundary
  PrinterPlot();

  // One column uses up one boundary at most, so the 13 boundaries fill columns 2 to 14 and column
  // 15 shows the search has stopped.
  for (int x = 2; x <= 14; ++x) EXPECT_EQ(ColumnDown(x), std::vector<int>(25, 255)) << x;
  EXPECT_NE(ColumnDown(15), std::vector<int>(25, 255));
}

TEST_F(PrinterPlotTest, ExtentDecidesTheColumnsThatCarryData) {
  // Below 14 points no inner column has a point; from 3353 on all 478 do,
  // and no point past 3353 is printed.
  LoadRun(std::vector<Integer>(3615, 100));
  struct Case {
    Integer extent;
    int last_column_with_data;
  };
  for (const Case c :
       {Case{13, 1}, Case{14, 2}, Case{700, 100}, Case{3353, 479}, Case{3614, 479}}) {
    SetScale(c.extent, 0, 200, 150);
    const std::size_t start = host_.printed().size();
    PrinterPlot();
    const std::string printed = host_.printed().substr(start);

    // Starting at the frame column makes 1 the result when no inner column prints anything, as for
    // extent 13, where column 2 would need point 14.
    int last = 1;
    for (int x = 2; x < 480; ++x)
      for (int band = 1; band <= 25; ++band)
        if (printed[BannerBytes + SpacingBytes + band * GraphicsLineBytes + 3 + x] != 0) last = x;
    EXPECT_EQ(last, c.last_column_with_data) << "extent " << c.extent;
  }
}

TEST_F(PrinterPlotTest, FlatRunPrintsOnlyTheFrameAndBars) {
  LoadRun(std::vector<Integer>(700, 100));
  SetScale(700, 100, 100, 0);  // PrintScale 0
  PrinterPlot();

  ASSERT_EQ(host_.printed().size(), PlotBytes);
  for (int x = 2; x < 480; ++x) {
    const auto down = ColumnDown(x);
    const bool bar = down == std::vector<int>(25, 255);
    // With no range to scale by, the run's counts must leave no dot: an inner column is either a
    // complete bar or blank, and a partly filled one fails.
    EXPECT_TRUE(bar || down == std::vector<int>(25, 0)) << "column " << x;
  }
}

}  // namespace
}  // namespace gdl::testing
