#include "analysis/noise_filter.h"

#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

using FilterRunTest = AnalysisTest;

struct FilterCase {
  const char* name;
  std::vector<Integer> before;
  int passes;
  std::vector<Integer> after;
};

// Points 1 to 10 at 7, then the given points.
std::vector<Integer> AfterTheWait(std::vector<Integer> run) {
  std::vector<Integer> counts(10, 7);
  counts.insert(counts.end(), run.begin(), run.end());
  return counts;
}

TEST_F(FilterRunTest, ForwardMeanOfFivePointsWithAFlatEnd) {
  std::vector<Integer> spike(30, 100);
  spike[14] = 150;  // point 25
  std::vector<Integer> spread = spike;
  for (int p = 21; p <= 25; ++p) spread[static_cast<std::size_t>(p - 11)] = 110;

  std::vector<Integer> small_spike(30, 100);
  small_spike[14] = 103;  // 3 / 5 rounds to 1
  std::vector<Integer> small_spread = small_spike;
  for (int p = 21; p <= 25; ++p) small_spread[static_cast<std::size_t>(p - 11)] = 101;

  std::vector<Integer> twice(30, 100);
  twice[19] = 200;  // point 30
  const std::vector<Integer> twice_after = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                            100, 104, 108, 112, 116, 120, 116, 112, 108, 104,
                                            100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

  std::vector<Integer> falling(20);
  for (int i = 0; i < 20; ++i)
    falling[static_cast<std::size_t>(i)] = static_cast<Integer>(300 - 10 * i);
  // Point i becomes the mean of points i to i + 4; points 25 to 30 take point 25's value.
  const std::vector<Integer> falling_after = {280, 270, 260, 250, 240, 230, 220, 210, 200, 190,
                                              180, 170, 160, 150, 140, 140, 140, 140, 140, 140};

  const std::vector<FilterCase> cases = {
      {"a spike spreads over the four points before it", AfterTheWait(spike), 1,
       AfterTheWait(spread)},
      {"a small spike, rounded", AfterTheWait(small_spike), 1, AfterTheWait(small_spread)},
      {"a constant run is unchanged", AfterTheWait(std::vector<Integer>(40, 321)), 1,
       AfterTheWait(std::vector<Integer>(40, 321))},
      {"a falling run", AfterTheWait(falling), 1, AfterTheWait(falling_after)},
      {"two passes work on the first pass's values", AfterTheWait(twice), 2,
       AfterTheWait(twice_after)},
      // Too short for the mean: only the end is flattened, from point N - 5.
      {"ten points", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, {1, 2, 3, 4, 5, 5, 5, 5, 5, 5}},
      {"fifteen points",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 10}},
      {"nine points are left alone", {9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun(c.before);
    RunCounts[0] = 4444;
    for (int pass = 0; pass < c.passes; ++pass) FilterRun();

    const std::vector<Integer> after(RunCounts.begin() + 1,
                                     RunCounts.begin() + 1 + static_cast<long>(c.before.size()));
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(RunCounts[0], 4444);
    EXPECT_EQ(RunCounts[c.before.size() + 1], EmptyMark);
  }
}

}  // namespace
}  // namespace gdl::testing
