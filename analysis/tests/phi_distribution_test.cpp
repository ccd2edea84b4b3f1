#include "analysis/phi_distribution.h"

#include <cmath>
#include <numeric>

#include "analysis/run_scaling.h"
#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

using ComputePhiTest = AnalysisTest;

// A run falling by one count a point, so a boundary's value names its point.
std::vector<Integer> Ramp(int points) {
  std::vector<Integer> counts(static_cast<std::size_t>(points));
  for (int i = 1; i <= points; ++i) counts[static_cast<std::size_t>(i - 1)] = 4000 - i;
  return counts;
}

void UseRange(Integer run_min) {
  RunMin = run_min;
  MinOffset = -run_min;
}

TEST_F(ComputePhiTest, ClassBoundariesFollowTheDelayFactor) {
  for (const Single delay : {0.0f, 10.0f}) {
    SampleInfo.DelayFactor = delay;
    ComputeClassBoundaries();
    for (int k = 1; k <= ClassCount; ++k)
      EXPECT_EQ(ClassBoundary[k], static_cast<Single>(ClassTimes[k] + delay * 0.05L))
          << "delay " << delay << " boundary " << k;
  }
  EXPECT_EQ(ClassBoundary[1], 4.7f);
}

TEST_F(ComputePhiTest, BoundaryPointsForTheDefaultDelay) {
  // floor(T(k) / TimeStep) in single precision, then the delay once more.
  const int expected_n[] = {93, 111, 129, 151, 189, 236, 299, 429, 629, 1009, 1889, 3209};
  LoadRun(Ramp(3615));
  UseRange(4000 - 3615);

  ASSERT_TRUE(ComputePhi());

  for (int k = 1; k <= PhiBoundaries; ++k)
    EXPECT_EQ(BoundaryCounts[k], 4000 - (expected_n[k - 1] + 10)) << "boundary " << k;
  EXPECT_EQ(SignalRange, BoundaryCounts[1] - RunMin);
  EXPECT_EQ(HalfPhiPercent[1], 0);
  // Half-phi class 2 is the drop from point 103 to point 121 over the drop to RunMin.
  EXPECT_FLOAT_EQ(HalfPhiPercent[2], 18.0f / (3897 - 385) * 100);
}

TEST_F(ComputePhiTest, BoundariesPastTheEndTakeRunMin) {
  LoadRun(Ramp(1500));  // boundaries 11 (point 1899) and 12 (point 3219) lie beyond
  UseRange(2000);

  ASSERT_TRUE(ComputePhi());

  EXPECT_EQ(BoundaryCounts[10], 4000 - 1019);
  EXPECT_EQ(BoundaryCounts[11], 2000);
  EXPECT_EQ(BoundaryCounts[12], 2000);
  // The rest of the drop goes to the first class the run does not reach.
  EXPECT_FLOAT_EQ(HalfPhiPercent[11], (2981.0f - 2000) / (3897 - 2000) * 100);
  EXPECT_EQ(HalfPhiPercent[12], 0);
}

TEST_F(ComputePhiTest, RiseBetweenBoundariesGivesNoNegativeClass) {
  std::vector<Integer> counts = Ramp(3615);
  // A dip around boundary 5 (point 199): the run rises again to boundary 6 (point 246).
  for (int i = 190; i <= 220; ++i) counts[static_cast<std::size_t>(i - 1)] = 3000;
  LoadRun(counts);
  UseRange(385);

  ASSERT_TRUE(ComputePhi());

  EXPECT_EQ(BoundaryCounts[4], 4000 - 161);
  EXPECT_EQ(BoundaryCounts[5], 4000 - 246);  // raised to the later boundary's value
  EXPECT_EQ(BoundaryCounts[6], 4000 - 246);
  EXPECT_EQ(HalfPhiPercent[6], 0);
  EXPECT_FLOAT_EQ(HalfPhiPercent[5], 85.0f / (3897 - 385) * 100);
  Extended sum = 0;
  for (int k = 1; k <= HalfPhiClasses; ++k) {
    EXPECT_GE(HalfPhiPercent[k], 0) << "class " << k;
    sum += HalfPhiPercent[k];
  }
  EXPECT_NEAR(sum, 100.0L * (BoundaryCounts[1] - BoundaryCounts[12]) / SignalRange, 1e-3);
}

TEST_F(ComputePhiTest, RunWithoutADropAtItsBoundariesGivesNoResult) {
  // A valid scaling (a peak, then the baseline), but every boundary lies past
  // its 100 points, so all of them take RunMin.
  LoadRun(Joined({Repeated(10, 100), {3000}, Repeated(89, 100)}));
  ASSERT_TRUE(ScaleRun());
  HalfPhiPercent.fill(55);
  display_.lines.clear();

  EXPECT_FALSE(ComputePhi());

  EXPECT_EQ(SignalRange, 0);
  for (int k = 1; k <= HalfPhiClasses; ++k) EXPECT_EQ(HalfPhiPercent[k], 0) << "class " << k;
  EXPECT_EQ(display_.lines,
            (std::vector<std::string>{
                "The run does not fall between its class boundaries: no phi percentages.",
                "Please restart the sample."}));
}

}  // namespace
}  // namespace gdl::testing
