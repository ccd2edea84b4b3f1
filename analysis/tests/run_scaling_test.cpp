/*
 * Runs ScaleRun on small made-up runs and checks the lines it shows, the counts it replaces and
 * the scaling values it leaves in the program's globals. LoadRun puts the counts in from point 1,
 * ScaleRun works on that shared data, and the test reads the results back from the globals and the
 * fixture's display. The baseline is the mean of the last ten points, so the runs are built around
 * tails with a known mean.
 */
#include "analysis/run_scaling.h"

#include <cmath>

#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

using ScaleRunTest = AnalysisTest;

// Ten points whose mean is the wanted baseline.
std::vector<Integer> Tail(Integer low, Integer high, int highs) {
  // Tail(100, 101, 5) gives five 100s and then five 101s, a mean of 100.5. highs must not exceed
  // 10, or the index leaves the vector.
  std::vector<Integer> tail(10, low);
  for (int i = 0; i < highs; ++i) tail[static_cast<std::size_t>(9 - i)] = high;
  return tail;
}

struct BaselineCase {
  const char* name;
  std::vector<Integer> tail;    // the last ten points
  std::vector<Integer> probes;  // points 1, 2, ...; a peak of 3000 follows them
  const char* baseline_line;
  std::vector<std::string> replacement_lines;
  std::vector<Integer> probes_after;
};

// The limit is strict: with a baseline of 100, a count of 98 stays and 97 goes. The message shows
// the unrounded baseline while the stored count is rounded, halves going to the even neighbour:
// 100.5 to 100, 101.5 to 102.
TEST_F(ScaleRunTest, ReplacesPointsMoreThanTwoBelowTheBaselineWithTheRoundedBaseline) {
  const std::vector<BaselineCase> cases = {
      {"baseline 100.0",
       Tail(100, 100, 0),
       {98, 97, 50},
       "BASELINE =  100 ",
       {"DATA POINT  2  =  97  REPLACED WITH  100 ", "DATA POINT  3  =  50  REPLACED WITH  100 "},
       {98, 100, 100}},
      {"baseline 100.5 rounds to 100",
       Tail(100, 101, 5),
       {99, 98},
       "BASELINE =  100.5 ",
       {"DATA POINT  2  =  98  REPLACED WITH  100.5 "},
       {99, 100}},
      {"baseline 101.5 rounds to 102",
       Tail(101, 102, 5),
       {100, 99},
       "BASELINE =  101.5 ",
       {"DATA POINT  2  =  99  REPLACED WITH  101.5 "},
       {100, 102}},
      // The single 100.1 less 2 still lies above 98.
      {"baseline 100.1 as a single",
       Tail(100, 101, 1),
       {98, 99},
       "BASELINE =  100.1 ",
       {"DATA POINT  1  =  98  REPLACED WITH  100.1 "},
       {100, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The display gathers lines from case to case, and the comparison below is for the whole list.
    display_.lines.clear();
    LoadRun(Joined({c.probes, {3000}, c.tail}));
    // Taken before the call, so PlotExtent is held to the length that was loaded.
    const int n = LastPoint;

    ASSERT_TRUE(ScaleRun());

    std::vector<std::string> expected = {"Count = " + FreeFormat(LastPoint), "", "SCALING DATA",
                                         c.baseline_line};
    expected.insert(expected.end(), c.replacement_lines.begin(), c.replacement_lines.end());
    EXPECT_EQ(display_.lines, expected);
    EXPECT_EQ(display_.current, "");
    // RunCounts is used from index 1, the expected values from 0.
    for (std::size_t i = 0; i < c.probes_after.size(); ++i)
      EXPECT_EQ(RunCounts[i + 1], c.probes_after[i]) << "point " << i + 1;
    EXPECT_EQ(PlotExtent, n);
    EXPECT_EQ(RunMax, 3000);
  }
}

TEST_F(ScaleRunTest, SpikeAmongTheLastTenIsReplacedButStaysInTheBaseline) {
  std::vector<Integer> tail = Repeated(10, 100);
  tail[4] = 50;  // point 20 of the run below
  // Five points precede the tail, so its fifth entry is point 10. The baseline is (9 * 100 + 50) /
  // 10 = 95: the spike is averaged in first and replaced afterwards.
  LoadRun(Joined({{2000, 94}, Repeated(3, 1500), tail}));

  ASSERT_TRUE(ScaleRun());

  EXPECT_EQ(display_.lines.at(3), "BASELINE =  95 ");
  EXPECT_FLOAT_EQ(Baseline, 95.0f);
  ASSERT_EQ(display_.lines.size(), 5u);
  EXPECT_EQ(display_.lines.at(4), "DATA POINT  10  =  50  REPLACED WITH  95 ");
  EXPECT_EQ(RunCounts[10], 95);
  EXPECT_EQ(RunCounts[2], 94);  // 94 is not below 95 - 2
  EXPECT_EQ(RunMin, 94);
}

// print_scale is the range divided by 200 and min_offset is the negated minimum: (2100 - 99) / 200
// = 10.005 and -99.
struct RangeCase {
  const char* name;
  std::vector<Integer> counts;
  Integer run_min;
  Integer run_max;
  Single print_scale;
  Single min_offset;
};

TEST_F(ScaleRunTest, FindsTheRangeAndThePrinterScale) {
  // RunMin starts at 4000 and RunMax at 0, and they move only for a lower or a higher count.
  // Counts of 5000 and more therefore leave 4000 as the minimum, and negative ones leave 0 as the
  // maximum.
  const std::vector<RangeCase> cases = {
      {"lowest points all replaced: the rounded baseline",
       Joined({{50, 60, 2100}, Tail(100, 101, 5)}), 100, 2100, 10.0f, -100.0f},
      {"a kept point below the rounded baseline", Joined({{99, 60, 2100}, Tail(100, 101, 5)}), 99,
       2100, 10.005f, -99.0f},
      {"all above 4000: RunMin keeps its start", Joined({{6000, 5500}, Repeated(10, 5000)}), 4000,
       6000, 10.0f, -4000.0f},
      {"all negative: RunMax keeps its start", Joined({{-10, -150}, Repeated(10, -300)}), -300, 0,
       1.5f, 300.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun(c.counts);
    ASSERT_TRUE(ScaleRun());
    EXPECT_EQ(RunMin, c.run_min);
    EXPECT_EQ(RunMax, c.run_max);
    EXPECT_EQ(PrintScale, c.print_scale);
    EXPECT_EQ(MinOffset, c.min_offset);
  }
}

struct NoResultCase {
  const char* name;
  std::vector<Integer> counts;
  Integer last_point;  // LastPoint as the run left it
  std::vector<std::string> lines;
};

TEST_F(ScaleRunTest, RunsWithoutAResultSaySoAndComputeNothing) {
  const std::string restart = "Please restart the sample.";
  const std::vector<NoResultCase> cases = {
      {"Esc before the first run of the program",
       {},
       0,
       {"No run was taken: sampling ended before the sample went in.", restart}},
      // LastPoint keeps the previous run's length when the wait is left with Esc.
      {"Esc before the sample, after an earlier run",
       {},
       2000,
       {"No run was taken: sampling ended before the sample went in.", restart}},
      {"nine points",
       Repeated(9, 300),
       9,
       {"Count =  9 ", "", "The run is too short: its baseline needs at least 10 points.",
        restart}},
      {"all counts equal",
       Repeated(1200, 250),
       1200,
       {"Count =  1200 ", "", "SCALING DATA", "BASELINE =  250 ",
        "All counts of the run are equal: it has no range to analyse.", restart}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    display_.lines.clear();
    LoadRun(c.counts);
    // Set after LoadRun, so that an empty run can carry the length of an earlier one.
    LastPoint = c.last_point;
    // A marker value: runs with fewer than ten points must leave it alone. The run of equal counts
    // gets as far as its baseline, so it is not held to this.
    PlotExtent = 77;
    const RunArray before = RunCounts;

    EXPECT_FALSE(ScaleRun());

    EXPECT_EQ(display_.lines, c.lines);
    EXPECT_EQ(RunCounts, before);
    // Equal counts make the range zero, which must not leave an infinity or NaN behind.
    EXPECT_TRUE(std::isfinite(PrintScale));
    if (c.counts.size() < 10) {
      EXPECT_EQ(PlotExtent, 77);
    }
  }
}

}  // namespace
}  // namespace gdl::testing
