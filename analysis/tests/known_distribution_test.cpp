// A settling run made from a known grain-size distribution: the program's
// whole-phi percentages must come back within 0.5 of it.
#include <cmath>

#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

using KnownDistributionTest = AnalysisTest;

constexpr Extended kBaseline = 200;
constexpr Extended kAmplitude = 3000;  // the signal of the part finer than -1.5 phi
constexpr Extended kCoarse = 0.1;      // the part coarser than -1.5 phi, settled by boundary 1
constexpr Extended kSettledBy = 170;   // seconds; the finest part is gone by then
constexpr int kPoints = 3615;

// Percent of the sample in half-phi classes 2 to 12 (phi -1.0 to 4.0), and
// finer than 4 phi.
constexpr Extended kHalfPhi[13] = {0, 0, 6, 6, 8, 12, 13, 15, 13, 10, 7, 4, 3};
constexpr Extended kFinerThanFourPhi = 3;
constexpr Extended kWholePhi[7] = {0, 6, 14, 25, 28, 17, 10};

// The fraction still in suspension t seconds after the introduction: it
// falls linearly between the class boundary times.
Extended Suspended(Extended t) {
  std::vector<std::pair<Extended, Extended>> knots = {{0, 1 + kCoarse}};
  Extended left = 1;
  for (int k = 1; k <= 12; ++k) {
    left -= kHalfPhi[k] / 100;
    knots.emplace_back(ClassBoundary[k], left);
  }
  knots.emplace_back(kSettledBy, 0);
  if (t <= 0) return knots.front().second;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    const auto [t0, s0] = knots[i - 1];
    const auto [t1, s1] = knots[i];
    if (t <= t1) return s0 + (s1 - s0) * (t - t0) / (t1 - t0);
  }
  return 0;
}

TEST_F(KnownDistributionTest, WholePhiPercentagesComeBackWithinHalfAPercent) {
  static_assert(kHalfPhi[11] + kHalfPhi[12] + kFinerThanFourPhi == kWholePhi[6]);
  std::vector<Integer> counts(kPoints);
  for (int i = 1; i <= kPoints; ++i) {
    // Point 10 is the reading that showed the introduction; a little noise on top.
    const Extended level =
        i < 10 ? kBaseline : kBaseline + kAmplitude * Suspended((i - 10) * 0.05L);
    const int noise = (i * 7919) % 3 - 1;
    counts[static_cast<std::size_t>(i - 1)] = RoundToInteger(level + noise);
  }
  for (int i = kPoints - 9; i <= kPoints; ++i)
    counts[static_cast<std::size_t>(i - 1)] = static_cast<Integer>(kBaseline);
  LoadRun(counts);

  ASSERT_TRUE(ScaleRun());
  ASSERT_TRUE(ComputePhi());
  ClosePhiTable();

  for (int j = 1; j <= PhiClasses; ++j)
    EXPECT_NEAR(PhiPercent[j], kWholePhi[j], 0.5) << "phi " << j - 2;
}

}  // namespace
}  // namespace gdl::testing
