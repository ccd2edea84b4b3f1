#include "reports/sample_columns.h"

#include <array>

#include "reports/statistics_measures.h"

namespace gdl {
namespace {

constexpr std::string_view Grams = "g";
constexpr std::string_view GravelUnit = "percent of the gravel fraction in the class";
constexpr std::string_view PhiUnit = "percent of the sample in the whole-phi class";

constexpr std::string_view QuarterUnit =
    "percent of the sample in the quarter-phi class with this fine limit";

using Whole = std::optional<std::int64_t>;
using Real = std::optional<double>;
using Text = std::optional<std::string>;

ColumnValue Nothing(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Whole:
      return Whole();
    case ColumnKind::Real:
      return Real();
    case ColumnKind::Text:
    case ColumnKind::Timestamp:
      break;
  }
  return Text();
}

// The run's figures, or nothing for a sample without its run or whose run
// gives no result.
const RunFigures* FiguresOf(const SampleRow& row) {
  return row.run != nullptr && row.run->figures ? &*row.run->figures : nullptr;
}

ColumnValue RawFile(const SampleRow& row) {
  return row.run != nullptr ? Text(row.run->raw_file) : Text();
}

template <std::size_t Class>
ColumnValue QuarterPercent(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? Real(figures->quarter_percent[Class]) : Real();
}

std::string_view MeasureUnit(std::size_t measure) {
  return StatisticsMeasures()[measure].unit;
}

template <std::size_t Measure>
ColumnValue QuarterStatistic(const SampleRow& row) {
  const StatisticsMeasure& measure = StatisticsMeasures()[Measure];
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? measure.value(figures->quarter_statistics) : Nothing(measure.kind);
}

ColumnValue EndedBy(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? Text(std::string(RunEndName(figures->quality.ended_by))) : Text();
}

ColumnValue BaselineDrift(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? figures->quality.baseline_drift_percent : Real();
}

ColumnValue ClippedPoints(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? Whole(figures->quality.clipped_points) : Whole();
}

ColumnValue ReplacedPoints(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? Whole(figures->quality.replaced_points) : Whole();
}

ColumnValue NoiseCounts(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? Real(figures->quality.noise_counts) : Real();
}

ColumnValue MassBalance(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  return figures != nullptr ? figures->quality.mass_balance_percent : Real();
}

ColumnValue QualityFlags(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  if (figures == nullptr) return Text();
  std::string flags;
  for (const std::string& flag : figures->quality.flags) flags += (flags.empty() ? "" : " ") + flag;
  return Text(flags);
}

// Not constexpr: the statistics' units are those of their own list.
const std::array Columns = {
    SampleColumn{"record_number", ColumnKind::Whole, "",
                 [](const SampleRow& r) -> ColumnValue {
                   return std::optional<std::int64_t>{r.saved.record};
                 },
                 "Record", 6, ListAlign::Right},
    SampleColumn{"lab_number", ColumnKind::Text, "",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.lab_number; }, "Lab", 5},
    SampleColumn{"sample_id", ColumnKind::Text, "",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.sample_id; }, "Sample id",
                 16},
    SampleColumn{"project_id", ColumnKind::Text, "",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.project_id; }},
    SampleColumn{"cruise_id", ColumnKind::Text, "",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.cruise_id; }},
    SampleColumn{"requested_by", ColumnKind::Text, "",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.requested_by; }},
    SampleColumn{"operator_name", ColumnKind::Text, "",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.operator_name; }},
    SampleColumn{"date_time", ColumnKind::Timestamp,
                 "ISO 8601, the PC's local time when the sample was entered",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.date_time; },
                 "Date and time", 19},
    SampleColumn{"sample_weight_g", ColumnKind::Real, Grams,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.sample_weight; },
                 "Sample g", 8, ListAlign::Right},
    SampleColumn{"coarse_weight_g", ColumnKind::Real, Grams,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.coarse_weight; },
                 "Coarse g", 8, ListAlign::Right},
    SampleColumn{"sand_weight_g", ColumnKind::Real, Grams,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.sand_weight; }, "Sand g", 8,
                 ListAlign::Right},
    SampleColumn{"gravel_minus5_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.gravel_percent[0]; }},
    SampleColumn{"gravel_minus4_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.gravel_percent[1]; }},
    SampleColumn{"gravel_minus3_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.gravel_percent[2]; }},
    SampleColumn{"gravel_minus2_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.gravel_percent[3]; }},
    SampleColumn{"gravel_minus1_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.gravel_percent[4]; }},
    SampleColumn{"phi0_percent", ColumnKind::Real,
                 "percent of the sample in the 0 phi class, the -1 phi class merged in",
                 [](const SampleRow& r) -> ColumnValue { return r.saved.phi_percent[0]; }, "0 phi",
                 6, ListAlign::Right},
    SampleColumn{"phi1_percent", ColumnKind::Real, PhiUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.phi_percent[1]; }, "1 phi",
                 6, ListAlign::Right},
    SampleColumn{"phi2_percent", ColumnKind::Real, PhiUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.phi_percent[2]; }, "2 phi",
                 6, ListAlign::Right},
    SampleColumn{"phi3_percent", ColumnKind::Real, PhiUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.phi_percent[3]; }, "3 phi",
                 6, ListAlign::Right},
    SampleColumn{"phi4_percent", ColumnKind::Real, PhiUnit,
                 [](const SampleRow& r) -> ColumnValue { return r.saved.phi_percent[4]; }, "4 phi",
                 6, ListAlign::Right},
    SampleColumn{"raw_file", ColumnKind::Text, "the ring file the figures below were analysed from",
                 RawFile},
    SampleColumn{"quarter_phi_minus1_25_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<0>},
    SampleColumn{"quarter_phi_minus1_00_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<1>},
    SampleColumn{"quarter_phi_minus0_75_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<2>},
    SampleColumn{"quarter_phi_minus0_50_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<3>},
    SampleColumn{"quarter_phi_minus0_25_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<4>},
    SampleColumn{"quarter_phi_0_00_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<5>},
    SampleColumn{"quarter_phi_0_25_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<6>},
    SampleColumn{"quarter_phi_0_50_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<7>},
    SampleColumn{"quarter_phi_0_75_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<8>},
    SampleColumn{"quarter_phi_1_00_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<9>},
    SampleColumn{"quarter_phi_1_25_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<10>},
    SampleColumn{"quarter_phi_1_50_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<11>},
    SampleColumn{"quarter_phi_1_75_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<12>},
    SampleColumn{"quarter_phi_2_00_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<13>},
    SampleColumn{"quarter_phi_2_25_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<14>},
    SampleColumn{"quarter_phi_2_50_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<15>},
    SampleColumn{"quarter_phi_2_75_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<16>},
    SampleColumn{"quarter_phi_3_00_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<17>},
    SampleColumn{"quarter_phi_3_25_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<18>},
    SampleColumn{"quarter_phi_3_50_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<19>},
    SampleColumn{"quarter_phi_3_75_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<20>},
    SampleColumn{"quarter_phi_4_00_percent", ColumnKind::Real, QuarterUnit, QuarterPercent<21>},
    SampleColumn{"quarter_mean_phi", ColumnKind::Real, MeasureUnit(0), QuarterStatistic<0>},
    SampleColumn{"quarter_sorting_phi", ColumnKind::Real, MeasureUnit(1), QuarterStatistic<1>},
    SampleColumn{"quarter_skewness", ColumnKind::Real, MeasureUnit(2), QuarterStatistic<2>},
    SampleColumn{"quarter_kurtosis", ColumnKind::Real, MeasureUnit(3), QuarterStatistic<3>},
    SampleColumn{"quarter_mean_class", ColumnKind::Text, MeasureUnit(4), QuarterStatistic<4>},
    SampleColumn{"quarter_sorting_class", ColumnKind::Text, MeasureUnit(5), QuarterStatistic<5>},
    SampleColumn{"quarter_skewness_class", ColumnKind::Text, MeasureUnit(6), QuarterStatistic<6>},
    SampleColumn{"quarter_kurtosis_class", ColumnKind::Text, MeasureUnit(7), QuarterStatistic<7>},
    SampleColumn{"quarter_moment_mean_phi", ColumnKind::Real, MeasureUnit(8), QuarterStatistic<8>},
    SampleColumn{"quarter_moment_sorting_phi", ColumnKind::Real, MeasureUnit(9),
                 QuarterStatistic<9>},
    SampleColumn{"quarter_moment_skewness", ColumnKind::Real, MeasureUnit(10),
                 QuarterStatistic<10>},
    SampleColumn{"quarter_moment_kurtosis", ColumnKind::Real, MeasureUnit(11),
                 QuarterStatistic<11>},
    SampleColumn{"quarter_phi5", ColumnKind::Real, MeasureUnit(12), QuarterStatistic<12>},
    SampleColumn{"quarter_phi10", ColumnKind::Real, MeasureUnit(13), QuarterStatistic<13>},
    SampleColumn{"quarter_phi16", ColumnKind::Real, MeasureUnit(14), QuarterStatistic<14>},
    SampleColumn{"quarter_phi25", ColumnKind::Real, MeasureUnit(15), QuarterStatistic<15>},
    SampleColumn{"quarter_phi50", ColumnKind::Real, MeasureUnit(16), QuarterStatistic<16>},
    SampleColumn{"quarter_phi75", ColumnKind::Real, MeasureUnit(17), QuarterStatistic<17>},
    SampleColumn{"quarter_phi84", ColumnKind::Real, MeasureUnit(18), QuarterStatistic<18>},
    SampleColumn{"quarter_phi90", ColumnKind::Real, MeasureUnit(19), QuarterStatistic<19>},
    SampleColumn{"quarter_phi95", ColumnKind::Real, MeasureUnit(20), QuarterStatistic<20>},
    SampleColumn{"quarter_d10_um", ColumnKind::Real, MeasureUnit(21), QuarterStatistic<21>},
    SampleColumn{"quarter_d50_um", ColumnKind::Real, MeasureUnit(22), QuarterStatistic<22>},
    SampleColumn{"quarter_d90_um", ColumnKind::Real, MeasureUnit(23), QuarterStatistic<23>},
    SampleColumn{"quarter_remainder_percent", ColumnKind::Real, MeasureUnit(24),
                 QuarterStatistic<24>},
    SampleColumn{"quarter_tail_assumed", ColumnKind::Whole, MeasureUnit(25), QuarterStatistic<25>},
    SampleColumn{"ended_by", ColumnKind::Text,
                 "return (back at the starting level), escape or limit (the point limit)", EndedBy},
    SampleColumn{"baseline_drift_percent", ColumnKind::Real,
                 "percent of the signal range, the end against the readings before the rise",
                 BaselineDrift},
    SampleColumn{"clipped_points", ColumnKind::Whole, "points at the converter's limits",
                 ClippedPoints},
    SampleColumn{"replaced_points", ColumnKind::Whole, "points the scaling replaced",
                 ReplacedPoints},
    SampleColumn{"noise_counts", ColumnKind::Real,
                 "board counts, standard deviation before the rise", NoiseCounts},
    SampleColumn{"mass_balance_percent", ColumnKind::Real,
                 "percent of the sample weight that coarse and sand weights miss or pass",
                 MassBalance},
    SampleColumn{"quality_flags", ColumnKind::Text,
                 "the figures past their limits, separated by blanks; empty for none",
                 QualityFlags},
};

}  // namespace

std::span<const SampleColumn> SampleColumns() {
  return Columns;
}

std::string_view SqlType(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Whole:
      return "INTEGER";
    case ColumnKind::Text:
      return "TEXT";
    case ColumnKind::Timestamp:
      return "{TIMESTAMP}";
    case ColumnKind::Real:
      return "{REAL}";
  }
  return "TEXT";
}

}  // namespace gdl
