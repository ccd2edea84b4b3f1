// The statistics against distributions whose measures are known in closed
// form, and the verbal classes at their limits.
#include "analysis/grain_size_statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace gdl {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using HalfPhi = std::array<double, HalfPhiClasses>;

// A normal distribution in phi, its share in each half-phi class.
HalfPhi Normal(double mean, double sigma) {
  auto below = [&](double phi) { return 50 * std::erfc(-(phi - mean) / (sigma * std::sqrt(2))); };
  HalfPhi classes{};
  for (std::size_t k = 0; k < classes.size(); ++k) {
    const double coarse = CoarsestPhi + HalfPhiWidth * static_cast<double>(k);
    classes[k] = below(coarse + HalfPhiWidth) - (k == 0 ? 0 : below(coarse));
  }
  return classes;
}

// Equal shares in the eight half-phi classes from 0 to 4 phi: the curve is a
// straight line, so the percentile of P is 4P/100 exactly.
HalfPhi Uniform() {
  HalfPhi classes{};
  for (std::size_t k = 4; k < classes.size(); ++k) classes[k] = 12.5;
  return classes;
}

TEST(GrainSizeStatisticsTest, AStraightCumulativeCurveGivesItsPercentilesExactly) {
  const auto s = ComputeGrainSizeStatistics(Uniform());
  for (std::size_t i = 0; i < PercentileLevels.size(); ++i)
    EXPECT_NEAR(s.percentile_phi[i], 4.0 * PercentileLevels[i] / 100, 1e-12);
  EXPECT_FALSE(s.tail_assumed());
  EXPECT_NEAR(s.remainder_percent, 0, 1e-12);
  ASSERT_EQ(s.cumulative.size(), 14u);
  EXPECT_NEAR(s.cumulative[4].percent_coarser, 0, 1e-12);   // at 0 phi
  EXPECT_NEAR(s.cumulative[8].percent_coarser, 50, 1e-12);  // at 2 phi
  EXPECT_EQ(s.cumulative[12].phi, 4.0);

  EXPECT_NEAR(s.folk_ward.mean, 2.0, 1e-12);
  EXPECT_NEAR(s.folk_ward.sorting, (3.36 - 0.64) / 4 + (3.8 - 0.2) / 6.6, 1e-12);
  EXPECT_NEAR(s.folk_ward.skewness, 0, 1e-12);
  EXPECT_NEAR(s.folk_ward.kurtosis, 3.6 / (2.44 * 2.0), 1e-12);
  EXPECT_EQ(s.folk_ward.mean_class, "fine sand");  // 2 phi is fine sand's coarse limit
  EXPECT_EQ(s.folk_ward.sorting_class, "poorly sorted");
  EXPECT_EQ(s.folk_ward.skewness_class, "symmetrical");
  EXPECT_EQ(s.folk_ward.kurtosis_class, "platykurtic");

  // Eight equal classes 0.5 phi apart: variance (8^2 - 1) / 12 x 0.5^2;
  // kurtosis of a discrete uniform of n points: 3(3n^2 - 7) / (5(n^2 - 1)).
  EXPECT_NEAR(s.moments.mean, 2.0, 1e-12);
  EXPECT_NEAR(s.moments.sorting, std::sqrt(63.0 / 48), 1e-12);
  EXPECT_NEAR(*s.moments.skewness, 0, 1e-12);
  EXPECT_NEAR(*s.moments.kurtosis, 3.0 * (3 * 64 - 7) / (5 * 63), 1e-12);

  // D50 at 2 phi is 250 um; D10 is where 90 percent is coarser, 3.6 phi.
  EXPECT_NEAR(s.diameter_um[0], 1000 * std::exp2(-3.6), 1e-9);
  EXPECT_NEAR(s.diameter_um[1], 250, 1e-9);
  EXPECT_NEAR(s.diameter_um[2], 1000 * std::exp2(-0.4), 1e-9);
}

// A normal distribution in phi: Folk and Ward's measures give its mean and
// sigma, no skewness and a kurtosis of 1, to within the interpolation of
// the curve between half-phi boundaries (a tenth of a class); the moments of
// the grouped classes give sigma with Sheppard's correction,
// sqrt(sigma^2 + w^2 / 12). The tails beyond -2 and 4 phi are a few parts in
// ten thousand, taken at the outer classes' midpoints.
TEST(GrainSizeStatisticsTest, ANormalDistributionInPhi) {
  const struct {
    double mean, sigma;
    const char* sorting_class;
  } cases[] = {
      {1.0, 0.8, "moderately sorted"},
      {1.7, 0.6, "moderately well sorted"},
      {0.5, 0.45, "well sorted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sorting_class);
    const auto s = ComputeGrainSizeStatistics(Normal(c.mean, c.sigma));
    EXPECT_NEAR(s.folk_ward.mean, c.mean, 0.02);
    EXPECT_NEAR(s.folk_ward.sorting, c.sigma, HalfPhiWidth / 10);
    EXPECT_NEAR(s.folk_ward.skewness, 0, 0.03);
    EXPECT_NEAR(s.folk_ward.kurtosis, 1.0, 0.06);
    EXPECT_EQ(s.folk_ward.sorting_class, c.sorting_class);
    EXPECT_EQ(s.folk_ward.skewness_class, "symmetrical");
    EXPECT_EQ(s.folk_ward.kurtosis_class, "mesokurtic");
    EXPECT_NEAR(s.moments.mean, c.mean, 1e-3);
    EXPECT_NEAR(s.moments.sorting, std::sqrt(c.sigma * c.sigma + 0.25 / 12), 1e-3);
    EXPECT_NEAR(*s.moments.skewness, 0, 0.01);
    EXPECT_NEAR(s.Percentile(50), c.mean, 0.01);
  }
}

// Mirrored about 1 phi, the middle of the measured range, a distribution
// keeps its sorting and kurtosis and its skewness changes sign.
TEST(GrainSizeStatisticsTest, AMirroredDistributionChangesTheSignOfItsSkewness) {
  const HalfPhi fine_tail = {0, 0, 0, 5, 30, 25, 15, 10, 7, 5, 3, 0};
  HalfPhi coarse_tail;
  std::reverse_copy(fine_tail.begin(), fine_tail.end(), coarse_tail.begin());
  const auto fine = ComputeGrainSizeStatistics(fine_tail);
  const auto coarse = ComputeGrainSizeStatistics(coarse_tail);
  EXPECT_NEAR(fine.folk_ward.mean + coarse.folk_ward.mean, 2.0, 1e-12);
  EXPECT_NEAR(fine.folk_ward.sorting, coarse.folk_ward.sorting, 1e-12);
  EXPECT_NEAR(fine.folk_ward.skewness, -coarse.folk_ward.skewness, 1e-12);
  EXPECT_NEAR(fine.folk_ward.kurtosis, coarse.folk_ward.kurtosis, 1e-12);
  EXPECT_NEAR(*fine.moments.skewness, -*coarse.moments.skewness, 1e-12);
  EXPECT_GT(fine.folk_ward.skewness, 0.3);
  EXPECT_EQ(fine.folk_ward.skewness_class, "very fine skewed");
  EXPECT_EQ(coarse.folk_ward.skewness_class, "very coarse skewed");
}

// What lies finer than 4 phi is spread over a closing class 4 to 5 phi, and
// the percentiles taken from it are named.
TEST(GrainSizeStatisticsTest, PercentilesInTheRemainderAreTakenFromTheClosingClass) {
  HalfPhi classes{};
  classes[6] = 40;  // 1.0 to 1.5 phi
  classes[7] = 50;  // 1.5 to 2.0 phi
  const auto s = ComputeGrainSizeStatistics(classes);
  EXPECT_NEAR(s.remainder_percent, 10, 1e-12);
  EXPECT_THAT(s.tail_percentiles, ElementsAre(95));
  EXPECT_NEAR(s.Percentile(90), 2.0, 1e-12);  // reached at a measured limit: no tail
  EXPECT_NEAR(s.Percentile(95), 4.5, 1e-12);
  // Empty classes between 2 and 4 phi contribute nothing; the tail's
  // midpoint 4.5 carries the remainder in the moments.
  EXPECT_NEAR(s.moments.mean, (40 * 1.25 + 50 * 1.75 + 10 * 4.5) / 100, 1e-12);

  classes[7] = 44;  // the remainder now holds 16 percent
  const auto more = ComputeGrainSizeStatistics(classes);
  EXPECT_THAT(more.tail_percentiles, ElementsAre(90, 95));
  EXPECT_TRUE(more.tail_assumed());

  const auto none = ComputeGrainSizeStatistics(Uniform());
  EXPECT_THAT(none.tail_percentiles, IsEmpty());
}

TEST(GrainSizeStatisticsTest, OneClassHasNoMomentSkewnessOrKurtosis) {
  HalfPhi classes{};
  classes[6] = 100;
  const auto s = ComputeGrainSizeStatistics(classes);
  EXPECT_NEAR(s.Percentile(50), 1.25, 1e-12);
  EXPECT_NEAR(s.moments.sorting, 0, 1e-12);
  EXPECT_FALSE(s.moments.skewness.has_value());
  EXPECT_FALSE(s.moments.kurtosis.has_value());
  EXPECT_TRUE(std::isfinite(s.folk_ward.skewness));
}

TEST(GrainSizeStatisticsTest, VerbalClassesAtTheirLimits) {
  const struct {
    std::string_view (*classify)(double);
    double value;
    std::string_view name;
  } cases[] = {
      {SortingClass, 0.3499, "very well sorted"},
      {SortingClass, 0.35, "well sorted"},
      {SortingClass, 0.50, "moderately well sorted"},
      {SortingClass, 0.70, "moderately sorted"},
      {SortingClass, 1.00, "poorly sorted"},
      {SortingClass, 2.00, "very poorly sorted"},
      {SortingClass, 3.999, "very poorly sorted"},
      {SortingClass, 4.00, "extremely poorly sorted"},
      {SkewnessClass, -0.3, "very coarse skewed"},
      {SkewnessClass, -0.2999, "coarse skewed"},
      {SkewnessClass, -0.1, "coarse skewed"},
      {SkewnessClass, -0.0999, "symmetrical"},
      {SkewnessClass, 0.0999, "symmetrical"},
      {SkewnessClass, 0.1, "fine skewed"},
      {SkewnessClass, 0.3, "very fine skewed"},
      {KurtosisClass, 0.6699, "very platykurtic"},
      {KurtosisClass, 0.67, "platykurtic"},
      {KurtosisClass, 0.90, "mesokurtic"},
      {KurtosisClass, 1.11, "leptokurtic"},
      {KurtosisClass, 1.50, "very leptokurtic"},
      {KurtosisClass, 3.00, "extremely leptokurtic"},
      {WentworthClass, -1.0001, "very fine gravel"},
      {WentworthClass, -1.0, "very coarse sand"},
      {WentworthClass, 0.9999, "coarse sand"},
      {WentworthClass, 1.0, "medium sand"},
      {WentworthClass, 3.5, "very fine sand"},
      {WentworthClass, 4.0, "very coarse silt"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.classify(c.value), c.name) << c.value;
}

}  // namespace
}  // namespace gdl
