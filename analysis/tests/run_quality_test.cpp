/*
 * Checks three steps apart: raw counts become figures, figures past their limits become named
 * flags, and flags become a status note. Most count series start from CleanRun, and a test then
 * spoils chosen points of its copy. The judging test passes figures in directly, so a limit can be
 * tried without building counts that reach it.
 */
#include "analysis/run_quality.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shared_data/program_data.h"

namespace gdl::testing {
namespace {

// Nine readings at 100 before the one that rose, then a fall back to 100.
std::vector<Integer> CleanRun(std::size_t points = 1500) {
  std::vector<Integer> counts(points, 100);
  // Index 9 gets 100 + 3000 = 3100, and the excess shrinks by a factor e every 250 points. With
  // 1500 points the decay stops at index 1299 with about 17 counts left, so the last 200 readings
  // are exactly 100. Below 200 points the unsigned subtraction would wrap round.
  for (std::size_t i = 9; i < points - 200; ++i)
    counts[i] = static_cast<Integer>(100 + std::lround(3000 * std::exp(-(double(i) - 9) / 250)));
  return counts;
}

TEST(RunQualityTest, FiguresComeFromTheReadingsBeforeTheRiseAndTheLastPoints) {
  std::vector<Integer> counts = CleanRun();
  for (std::size_t i = 0; i < 9; ++i) counts[i] = static_cast<Integer>(i % 2 == 0 ? 98 : 102);
  // Just ten points are raised, so averaging a longer stretch would mix in 100s and miss 130.
  for (std::size_t i = counts.size() - 10; i < counts.size(); ++i) counts[i] = 130;
  // The two ends of the 16-bit range; both must count as clipped.
  counts[500] = 32767;
  counts[501] = -32768;
  const auto figures = MeasureRunCounts(counts);
  EXPECT_DOUBLE_EQ(figures.pre_rise_mean, (5 * 98 + 4 * 102) / 9.0);
  EXPECT_DOUBLE_EQ(figures.end_mean, 130);
  // For five 98s and four 102s the standard deviation is 1.99 with divisor 9 and 2.11 with divisor
  // 8; the tolerance admits both.
  EXPECT_NEAR(figures.noise_counts, 2.0, 0.2);
  EXPECT_EQ(figures.clipped_points, 2);
}

TEST(RunQualityTest, EachFigurePastItsLimitRaisesItsFlagAndOnlyThat) {
  const RunCountFigures clean{100, 100, 1, 0};
  const SampleWeights balanced{10, 6, 4};
  struct Case {
    const char* name;
    RunEnd end;
    RunCountFigures figures;
    int replaced;
    double signal_range;
    SampleWeights weights;
    std::vector<std::string> flags;
  };
  // Drift is judged against the signal range: 60 of 3000 counts is exactly 2 percent and passes,
  // 61 is flagged, upwards or downwards.
  const Case cases[] = {
      {"clean", RunEnd::Return, clean, 0, 3000, balanced, {}},
      {"Esc", RunEnd::Escape, clean, 0, 3000, balanced, {"not_returned"}},
      {"point limit", RunEnd::Limit, clean, 0, 3000, balanced, {"not_returned"}},
      {"drift up", RunEnd::Return, {100, 161, 1, 0}, 0, 3000, balanced, {"drift"}},
      {"drift down", RunEnd::Return, {100, 39, 1, 0}, 0, 3000, balanced, {"drift"}},
      {"drift at the limit", RunEnd::Return, {100, 160, 1, 0}, 0, 3000, balanced, {}},
      {"clipped", RunEnd::Return, {100, 100, 1, 3}, 0, 3000, balanced, {"clipped"}},
      {"spikes", RunEnd::Return, clean, 2, 3000, balanced, {"spikes"}},
      {"noisy", RunEnd::Return, {100, 100, 31, 0}, 0, 3000, balanced, {"noisy"}},
      {"low signal", RunEnd::Return, {100, 100, 0.5, 0}, 0, 199, balanced, {"low_signal"}},
      {"mass balance", RunEnd::Return, clean, 0, 3000, {10, 6, 4.6}, {"mass_balance"}},
      {"no weights", RunEnd::Return, clean, 0, 3000, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto q = JudgeRunQuality(c.end, c.figures, c.replaced, c.signal_range, c.weights);
    EXPECT_EQ(q.flags, c.flags);
  }
  // 30 of 3000 counts is 1 percent; 6 + 4.6 = 10.6 against a sample of 10 is 6 percent.
  const auto q = JudgeRunQuality(RunEnd::Return, {100, 130, 1, 0}, 0, 3000, {10, 6, 4.6});
  EXPECT_DOUBLE_EQ(*q.baseline_drift_percent, 1);
  EXPECT_NEAR(*q.mass_balance_percent, 6, 1e-12);
  EXPECT_FALSE(JudgeRunQuality(RunEnd::Return, clean, 0, 3000, {}).mass_balance_percent);
}

TEST(RunQualityTest, UnrecordedEndIsReadFromTheCounts) {
  MinPoints = ComputeMinPoints(TimeStep);
  std::vector<Integer> returned = CleanRun();
  std::vector<Integer> escaped = CleanRun(1500);
  escaped.back() = 900;
  // This run also ends at 100, so only its length can make it Escape.
  std::vector<Integer> short_run = CleanRun(600);
  const std::vector<Integer> at_limit(static_cast<std::size_t>(ComputeMaxPoints(TimeStep)) + 1,
                                      100);
  EXPECT_EQ(InferredRunEnd(returned), RunEnd::Return);
  EXPECT_EQ(InferredRunEnd(escaped), RunEnd::Escape);
  EXPECT_EQ(InferredRunEnd(short_run), RunEnd::Escape);
  EXPECT_EQ(InferredRunEnd(at_limit), RunEnd::Limit);
}

TEST(RunQualityTest, StatusNoteNamesTheFlags) {
  RunQuality q;
  EXPECT_EQ(QualityNote(q), "no flags");
  q.flags = {"drift", "spikes"};
  EXPECT_EQ(QualityNote(q), "flags: drift, spikes");
}

}  // namespace
}  // namespace gdl::testing
