#include "reports/statistics_measures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace gdl {
namespace {

using Statistics = GrainSizeStatistics;

constexpr std::string_view Phi = "phi";
constexpr std::string_view PercentilePhi = "phi at the percentile, percent coarser";
constexpr std::string_view Micrometres =
    "um, the diameter the percentage of the sample is finer than";

ColumnValue Real(double value) {
  return std::optional<double>(value);
}

ColumnValue Text(std::string_view text) {
  return std::optional<std::string>(text);
}

constexpr std::array Measures = {
    StatisticsMeasure{"mean_phi", ColumnKind::Real, Phi,
                      [](const Statistics& s) { return Real(s.folk_ward.mean); }},
    StatisticsMeasure{"sorting_phi", ColumnKind::Real, Phi,
                      [](const Statistics& s) { return Real(s.folk_ward.sorting); }},
    StatisticsMeasure{"skewness", ColumnKind::Real, "",
                      [](const Statistics& s) { return Real(s.folk_ward.skewness); }},
    StatisticsMeasure{"kurtosis", ColumnKind::Real, "",
                      [](const Statistics& s) { return Real(s.folk_ward.kurtosis); }},
    StatisticsMeasure{"mean_class", ColumnKind::Text, "",
                      [](const Statistics& s) { return Text(s.folk_ward.mean_class); }},
    StatisticsMeasure{"sorting_class", ColumnKind::Text, "",
                      [](const Statistics& s) { return Text(s.folk_ward.sorting_class); }},
    StatisticsMeasure{"skewness_class", ColumnKind::Text, "",
                      [](const Statistics& s) { return Text(s.folk_ward.skewness_class); }},
    StatisticsMeasure{"kurtosis_class", ColumnKind::Text, "",
                      [](const Statistics& s) { return Text(s.folk_ward.kurtosis_class); }},
    StatisticsMeasure{"moment_mean_phi", ColumnKind::Real, Phi,
                      [](const Statistics& s) { return Real(s.moments.mean); }},
    StatisticsMeasure{"moment_sorting_phi", ColumnKind::Real, Phi,
                      [](const Statistics& s) { return Real(s.moments.sorting); }},
    StatisticsMeasure{"moment_skewness", ColumnKind::Real, "",
                      [](const Statistics& s) -> ColumnValue { return s.moments.skewness; }},
    StatisticsMeasure{"moment_kurtosis", ColumnKind::Real, "",
                      [](const Statistics& s) -> ColumnValue { return s.moments.kurtosis; }},
    StatisticsMeasure{"phi5", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[0]); }},
    StatisticsMeasure{"phi10", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[1]); }},
    StatisticsMeasure{"phi16", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[2]); }},
    StatisticsMeasure{"phi25", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[3]); }},
    StatisticsMeasure{"phi50", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[4]); }},
    StatisticsMeasure{"phi75", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[5]); }},
    StatisticsMeasure{"phi84", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[6]); }},
    StatisticsMeasure{"phi90", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[7]); }},
    StatisticsMeasure{"phi95", ColumnKind::Real, PercentilePhi,
                      [](const Statistics& s) { return Real(s.percentile_phi[8]); }},
    StatisticsMeasure{"d10_um", ColumnKind::Real, Micrometres,
                      [](const Statistics& s) { return Real(s.diameter_um[0]); }},
    StatisticsMeasure{"d50_um", ColumnKind::Real, Micrometres,
                      [](const Statistics& s) { return Real(s.diameter_um[1]); }},
    StatisticsMeasure{"d90_um", ColumnKind::Real, Micrometres,
                      [](const Statistics& s) { return Real(s.diameter_um[2]); }},
    StatisticsMeasure{"remainder_percent", ColumnKind::Real,
                      "percent of the sample finer than 4 phi",
                      [](const Statistics& s) { return Real(s.remainder_percent); }},
    StatisticsMeasure{"tail_assumed", ColumnKind::Whole,
                      "1 when a percentile fell in the closing class 4-5 phi, else 0",
                      [](const Statistics& s) -> ColumnValue {
                        return std::optional<std::int64_t>(s.tail_assumed());
                      }},
};

}  // namespace

std::span<const StatisticsMeasure> StatisticsMeasures() {
  return Measures;
}

}  // namespace gdl
