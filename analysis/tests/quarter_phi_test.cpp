#include "analysis/quarter_phi.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/run_scaling.h"
#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

class QuarterPhiTest : public AnalysisTest {
 protected:
  // Scaled and analysed as after a run.
  void Analyse(const std::vector<Integer>& counts, int delay) {
    LoadRun(counts);
    SampleInfo.DelayFactor = static_cast<Single>(delay);
    ComputeClassBoundaries();
    ASSERT_TRUE(ScaleRun());
    ASSERT_TRUE(ComputePhi());
  }

  // A fall from 3180 to 180 of the shape of an exponential settling curve,
  // with a rise now and then that the envelope must take up.
  static std::vector<Integer> BumpyRun() {
    std::vector<Integer> counts;
    for (int i = 1; i <= 3000; ++i) {
      Extended level = 180;
      if (i >= 10) level += 3000 * std::exp(-(i - 10) / 400.0L);
      if (i % 37 == 0) level += 60;
      counts.push_back(RoundToInteger(level));
    }
    return counts;
  }
};

TEST_F(QuarterPhiTest, QuarterLimitsTakeTheGeometricMeanOfTheClassTimes) {
  Analyse(BumpyRun(), 10);
  const auto q = ComputeQuarterPhi();
  EXPECT_EQ(q.limit_phi.front(), -1.5);
  EXPECT_EQ(q.limit_phi[1], -1.25);
  EXPECT_EQ(q.limit_phi.back(), 4.0);
  EXPECT_EQ(q.class_time[0], 4.2f);
  EXPECT_NEAR(q.class_time[1], 4.628175, 1e-5);     // sqrt(4.2 x 5.1)
  EXPECT_NEAR(q.class_time[21], 122.637677, 1e-4);  // sqrt(94 x 160)
  EXPECT_EQ(q.class_time[22], 160.0f);
}

// However the curve runs between two half-phi limits, its two quarter
// classes share exactly the drop of their half-phi class.
TEST_F(QuarterPhiTest, TwoQuarterClassesAddUpToTheirHalfPhiClass) {
  for (const int delay : {0, 3, 10, 25}) {
    SCOPED_TRACE(delay);
    Analyse(BumpyRun(), delay);
    const auto q = ComputeQuarterPhi();
    for (int k = 2; k <= HalfPhiClasses; ++k) {
      const auto i = static_cast<std::size_t>(2 * (k - 2));
      EXPECT_GE(q.percent[i], 0);
      EXPECT_GE(q.percent[i + 1], 0);
      EXPECT_NEAR(q.percent[i] + q.percent[i + 1], HalfPhiPercent[k], 2e-5) << "class " << k;
    }
  }
}

// With no delay the boundaries -1.5 and -1.0 are points 83 and 101, the
// quarter limit -1.25 (4.628 s) point 92: a fall between 83 and 92 is all
// in the class -1.25, one between 92 and 101 all in the class -1.0.
TEST_F(QuarterPhiTest, FallIsCountedInTheQuarterClassWhereItHappens) {
  struct Case {
    int fall_at;  // the first point at the lower level
    double class_minus_1_25, class_minus_1_0;
  };
  for (const Case c : {Case{88, 100, 0}, Case{93, 0, 100}, Case{92, 100, 0}}) {
    SCOPED_TRACE(c.fall_at);
    std::vector<Integer> counts(400, 100);
    for (int i = 10; i < c.fall_at; ++i) counts[static_cast<std::size_t>(i - 1)] = 200;
    Analyse(counts, 0);
    const auto q = ComputeQuarterPhi();
    EXPECT_DOUBLE_EQ(q.percent[0], c.class_minus_1_25);
    EXPECT_DOUBLE_EQ(q.percent[1], c.class_minus_1_0);
  }
}

}  // namespace
}  // namespace gdl::testing
