/*
 * Turns the percentages of grain-size classes into summary statistics on the phi scale, where a
 * larger phi is a finer grain. The shares are first completed with a closing class for the
 * unmeasured rest and scaled to 100. The cumulative curve, the percentiles and the moments are all
 * worked out from that one list. The Folk and Ward measures and the diameters are read from the
 * percentiles, so these must be filled in before them. Nothing is kept between calls.
 */
#include "analysis/grain_size_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gdl {

namespace {

// Verbal classes by their lower limits, in increasing order: a value at a
// limit belongs to the class above it.
struct Limit {
  double lower;
  std::string_view name;
};

// The last limit not above the value wins, so the list must be in increasing order and not empty.
// A sorting of 0.6 passes 0, 0.35 and 0.50 and gets "moderately well sorted". A value below the
// first limit still gets the first name.
std::string_view ClassOf(double value, std::initializer_list<Limit> classes) {
  std::string_view name = classes.begin()->name;
  for (const auto& limit : classes)
    if (value >= limit.lower) name = limit.name;
  return name;
}

struct Class {
  double coarse_limit, width, percent;
  double midpoint() const { return coarse_limit + width / 2; }
};

// The measured classes and the closing class, shares scaled so that they
// add up to exactly 100 (rounding can leave the measured sum a hair above).
std::vector<Class> Classes(std::span<const double> percent, double coarsest_phi, double width,
                           double& remainder) {
  // A measured sum of 95 leaves a remainder of 5 and a scale of 1; a sum of 100.2 leaves 0 and
  // scales by 100 / 100.2. With shares that are not negative the divisor is the larger of the sum
  // and 100, so even an all-zero input divides by 100 and falls wholly into the closing class.
  const double measured = std::accumulate(percent.begin(), percent.end(), 0.0);
  remainder = std::max(0.0, 100 - measured);
  const double scale = 100 / (measured + remainder);
  std::vector<Class> classes;
  for (std::size_t k = 0; k < percent.size(); ++k)
    classes.push_back({coarsest_phi + width * static_cast<double>(k), width, percent[k] * scale});
  // Starts at FinestMeasuredPhi whatever the arguments are, so the caller's classes have to end
  // there for the curve to have no gap or overlap.
  classes.push_back({FinestMeasuredPhi, TailEndPhi - FinestMeasuredPhi, remainder * scale});
  return classes;
}

// The phi at which the cumulative percentage coarser reaches `level`, by
// linear interpolation within the class holding it; `in_tail` says whether
// that is the closing class.
double PhiAt(const std::vector<Class>& classes, double level, bool& in_tail) {
  double coarser = 0;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const Class& c = classes[i];
    const bool last = i + 1 == classes.size();
    // Empty classes are passed over, which also keeps the division below from dividing by zero.
    // With 40 percent coarser so far, a class from 1 to 1.5 holding 20 percent puts level 50 at 1
    // + 0.5 * 10 / 20 = 1.25. The last class takes a level that rounding left just out of reach,
    // and the clamp holds the result at its end.
    if (c.percent > 0 && (coarser + c.percent >= level || last)) {
      in_tail = last;
      return c.coarse_limit + c.width * std::clamp((level - coarser) / c.percent, 0.0, 1.0);
    }
    coarser += c.percent;
  }
  in_tail = true;  // only rounding leaves a level unreached: the end of the curve
  return TailEndPhi;
}

// Each class counts as if all its grains lay at its midpoint, so the closing class weighs in at
// the middle of its assumed width. Dividing by 100 relies on the scaling done in Classes.
MomentMeasures Moments(const std::vector<Class>& classes) {
  auto moment = [&](auto&& term) {
    double sum = 0;
    for (const auto& c : classes) sum += c.percent * term(c.midpoint());
    return sum / 100;
  };
  MomentMeasures m{};
  m.mean = moment([](double x) { return x; });
  const double mean = m.mean;
  m.sorting = std::sqrt(moment([&](double x) { return std::pow(x - mean, 2); }));
  // With everything in one class the sorting is 0; skewness and kurtosis then keep their initial 0
  // instead of being divided by it.
  if (m.sorting > 0) {
    m.skewness = moment([&](double x) { return std::pow(x - mean, 3); }) / std::pow(m.sorting, 3);
    m.kurtosis = moment([&](double x) { return std::pow(x - mean, 4); }) / std::pow(m.sorting, 4);
  }
  return m;
}

}  // namespace

double GrainSizeStatistics::Percentile(int level) const {
  const auto at = std::find(PercentileLevels.begin(), PercentileLevels.end(), level);
  // A level missing from PercentileLevels gives an index one past the last level, which the
  // bounds-checked at() is there to catch.
  return percentile_phi.at(static_cast<std::size_t>(at - PercentileLevels.begin()));
}

std::string_view SortingClass(double sorting) {
  return ClassOf(sorting, {{0, "very well sorted"},
                           {0.35, "well sorted"},
                           {0.50, "moderately well sorted"},
                           {0.70, "moderately sorted"},
                           {1.00, "poorly sorted"},
                           {2.00, "very poorly sorted"},
                           {4.00, "extremely poorly sorted"}});
}

// The classes are symmetric about zero: a limit belongs to the skewed side.
std::string_view SkewnessClass(double skewness) {
  const double size = std::fabs(skewness);
  if (size < 0.1) return "symmetrical";
  if (skewness > 0) return size < 0.3 ? "fine skewed" : "very fine skewed";
  return size < 0.3 ? "coarse skewed" : "very coarse skewed";
}

std::string_view KurtosisClass(double kurtosis) {
  return ClassOf(kurtosis, {{0, "very platykurtic"},
                            {0.67, "platykurtic"},
                            {0.90, "mesokurtic"},
                            {1.11, "leptokurtic"},
                            {1.50, "very leptokurtic"},
                            {3.00, "extremely leptokurtic"}});
}

std::string_view WentworthClass(double phi) {
  // Phi can be negative without limit, so the first class needs a lower limit below every number;
  // anything under -6 is then "boulder".
  return ClassOf(phi, {{-HUGE_VAL, "boulder"},
                       {-6, "very coarse gravel"},
                       {-5, "coarse gravel"},
                       {-4, "medium gravel"},
                       {-3, "fine gravel"},
                       {-2, "very fine gravel"},
                       {-1, "very coarse sand"},
                       {0, "coarse sand"},
                       {1, "medium sand"},
                       {2, "fine sand"},
                       {3, "very fine sand"},
                       {4, "very coarse silt"},
                       {5, "coarse silt"},
                       {6, "medium silt"},
                       {7, "fine silt"},
                       {8, "very fine silt"},
                       {9, "clay"}});
}

double PhiToMicrometres(double phi) {
  // Each step of 1 phi halves the diameter: 0 gives 1000, 1 gives 500 and 4 gives 62.5
  // micrometres.
  return 1000 * std::exp2(-phi);
}

GrainSizeStatistics ComputeGrainSizeStatistics(
    const std::array<double, HalfPhiClasses>& half_phi_percent) {
  return ComputeGrainSizeStatistics(half_phi_percent, CoarsestPhi, HalfPhiWidth);
}

GrainSizeStatistics ComputeGrainSizeStatistics(std::span<const double> percent, double coarsest_phi,
                                               double width) {
  GrainSizeStatistics s{};
  const auto classes = Classes(percent, coarsest_phi, width, s.remainder_percent);

  double coarser = 0;
  // The curve opens at 0 percent on the coarsest edge, and each class then adds a point at its
  // fine edge. The cap below keeps summed rounding from passing 100.
  s.cumulative.push_back({coarsest_phi, 0});
  for (const auto& c : classes) {
    coarser += c.percent;
    s.cumulative.push_back({c.coarse_limit + c.width, std::min(coarser, 100.0)});
  }

  for (std::size_t i = 0; i < PercentileLevels.size(); ++i) {
    bool in_tail = false;
    s.percentile_phi[i] = PhiAt(classes, PercentileLevels[i], in_tail);
    // These levels rest on the assumed even spread of the remainder up to TailEndPhi, not on a
    // measured class, so they are listed for the reader of the result.
    if (in_tail) s.tail_percentiles.push_back(PercentileLevels[i]);
  }

  const double p5 = s.Percentile(5), p16 = s.Percentile(16), p25 = s.Percentile(25);
  const double p50 = s.Percentile(50), p75 = s.Percentile(75), p84 = s.Percentile(84);
  const double p95 = s.Percentile(95);
  auto& fw = s.folk_ward;
  // Percentiles 5, 16, 50, 84 and 95 at 0.36, 1, 2, 3 and 3.64 give a mean of 2, a sorting of 0.5
  // + 3.28 / 6.6, about 0.997, and a skewness of 0.
  fw.mean = (p16 + p50 + p84) / 3;
  fw.sorting = (p84 - p16) / 4 + (p95 - p5) / 6.6;
  fw.skewness = (p16 + p84 - 2 * p50) / (2 * (p84 - p16)) + (p5 + p95 - 2 * p50) / (2 * (p95 - p5));
  // Interpolation spreads even a single class over its width, so the percentiles differ: one class
  // 0.5 phi wide holding everything still leaves p75 - p25 at 0.25. The factor 2.44 brings a
  // normal curve to about 1.
  fw.kurtosis = (p95 - p5) / (2.44 * (p75 - p25));
  fw.mean_class = WentworthClass(fw.mean);
  fw.sorting_class = SortingClass(fw.sorting);
  fw.skewness_class = SkewnessClass(fw.skewness);
  fw.kurtosis_class = KurtosisClass(fw.kurtosis);

  s.moments = Moments(classes);

  // D10 is where 10 percent is finer, that is 90 percent coarser.
  for (std::size_t i = 0; i < DiameterLevels.size(); ++i)
    s.diameter_um[i] = PhiToMicrometres(s.Percentile(100 - DiameterLevels[i]));
  return s;
}

}  // namespace gdl
