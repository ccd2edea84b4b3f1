// The usual statistics of a grain-size distribution, from the half-phi
// percentages of the tube: the cumulative curve and its percentiles, the
// graphic measures of Folk and Ward (1957) with the verbal classes of Blott
// and Pye (2001), the method of moments in phi, and D10, D50, D90.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/phi_distribution.h"

namespace gdl {

// Half-phi class k (entry k - 1 here, as HalfPhiPercent(k)) lies between
// phi -2.5 + 0.5k and its fine limit -2 + 0.5k, so the classes run from
// -2.0 to 4.0 phi. What lies finer than 4 phi, the remainder, has no
// measured end: it is taken as a closing class from 4 to 5 phi.
inline constexpr double CoarsestPhi = -2.0;
inline constexpr double HalfPhiWidth = 0.5;
inline constexpr double FinestMeasuredPhi = 4.0;
inline constexpr double TailEndPhi = 5.0;

inline constexpr std::array<int, 9> PercentileLevels = {5, 10, 16, 25, 50, 75, 84, 90, 95};
// D10 is the diameter that 10 percent of the sample is finer than.
inline constexpr std::array<int, 3> DiameterLevels = {10, 50, 90};

struct CumulativePoint {
  double phi;
  double percent_coarser;
};

struct FolkWardMeasures {
  double mean, sorting, skewness, kurtosis;
  std::string_view mean_class, sorting_class, skewness_class, kurtosis_class;
};

// Skewness and kurtosis have no value when all the sample lies in one class.
struct MomentMeasures {
  double mean, sorting;
  std::optional<double> skewness, kurtosis;
};

struct GrainSizeStatistics {
  // At the coarsest limit (-2.0 for the half-phi classes), at each class
  // boundary up to 4.0, and at the tail's 5.0.
  std::vector<CumulativePoint> cumulative;
  double remainder_percent;  // finer than 4 phi
  std::array<double, PercentileLevels.size()> percentile_phi;
  std::vector<int> tail_percentiles;  // levels that fall in the closing class 4-5 phi
  FolkWardMeasures folk_ward;
  MomentMeasures moments;
  std::array<double, DiameterLevels.size()> diameter_um;

  bool tail_assumed() const { return !tail_percentiles.empty(); }
  double Percentile(int level) const;
};

GrainSizeStatistics ComputeGrainSizeStatistics(
    const std::array<double, HalfPhiClasses>& half_phi_percent);
// The same for classes of equal `width` from `coarsest_phi` on, the last
// of them ending at FinestMeasuredPhi (the quarter-phi classes, say).
GrainSizeStatistics ComputeGrainSizeStatistics(std::span<const double> percent, double coarsest_phi,
                                               double width);

// The verbal classes, for a value in phi.
std::string_view SortingClass(double sorting);
std::string_view SkewnessClass(double skewness);
std::string_view KurtosisClass(double kurtosis);
std::string_view WentworthClass(double phi);

// d = 1000 x 2^-phi micrometres.
double PhiToMicrometres(double phi);

}  // namespace gdl
