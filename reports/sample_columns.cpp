/*
 * Builds the one list of columns that describes a saved sample, each with a name, a unit and a
 * function that reads its value from a SampleRow. The first call of SampleColumns joins the fixed
 * record columns, the quarter-phi classes, the statistics measures and the fixed quality columns,
 * in that order. The record columns read the saved sample itself, except raw_file, which reads its
 * run. The others go through FiguresOf and give an empty value when the sample has no analysed
 * run. Readers must keep an empty value apart from a zero or an empty text.
 */
#include "reports/sample_columns.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "reports/statistics_measures.h"

namespace gdl {
namespace {

constexpr std::string_view Grams = "g";
// These are shares of the gravel alone, unlike the phi columns, which are shares of the whole
// sample: where gravel is a tenth of the sample, 50 here is 5 percent of it. The saved array
// starts at the coarse end, so index 0 is -5 phi and index 4 is -1 phi.
constexpr std::string_view GravelUnit = "percent of the gravel fraction in the class";
constexpr std::string_view PhiUnit = "percent of the sample in the whole-phi class";

// Phi grows as grains get finer, so a class is named by its upper phi value: the one with the fine
// limit 0.25 covers 0.00 to 0.25 phi.
constexpr std::string_view QuarterUnit =
    "percent of the sample in the quarter-phi class with this fine limit";

using Whole = std::optional<std::int64_t>;
using Real = std::optional<double>;
using Text = std::optional<std::string>;

// The empty value still holds the alternative of its kind, so a reader that picks the alternative
// by the column's kind finds the right one. A default ColumnValue would be an empty Whole whatever
// the kind.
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

// Asks for the run only, not its figures: a run that gives no result still shows its file name,
// beside empty figures.
ColumnValue RawFile(const SampleRow& row) {
  return row.run != nullptr ? Text(row.run->raw_file) : Text();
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

// A run with no flags gives an empty text and a sample without figures gives no text at all, so
// "nothing wrong" and "not known" stay apart.
ColumnValue QualityFlags(const SampleRow& row) {
  const RunFigures* figures = FiguresOf(row);
  if (figures == nullptr) return Text();
  std::string flags;
  for (const std::string& flag : figures->quality.flags) flags += (flags.empty() ? "" : " ") + flag;
  return Text(flags);
}

// The GDL.DAT record's columns, then the ring file the run's figures come from.
const std::array RecordColumns = {
    SampleColumn{"record_number", ColumnKind::Whole, "",
                 [](const SampleRow& r) -> ColumnValue {
                   // Names the alternative outright: a whole number converts to the optional
                   // double as well, so the variant could not choose between them.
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
};

// The run's quality, after its quarter-phi classes and their statistics.
const std::array QualityColumns = {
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

// The quarter-phi class with the fine limit -1.25 is
// quarter_phi_minus1_25_percent, the one with 4.0 quarter_phi_4_00_percent.
std::string QuarterClassName(std::size_t quarter_class) {
  // The + 1 turns a class index into the fine limit, the far end of the class: index 0 gives
  // -1.25, one quarter past the coarsest limit of -1.5.
  const double limit =
      CoarsestQuarterLimit + QuarterPhiWidth * static_cast<double>(quarter_class + 1);
  // The sign is written apart from the digits because whole-number division would lose it: -0.25
  // gives 25 hundredths, so 0 and 25, and the name quarter_phi_minus0_25_percent.
  const long hundredths = std::lround(std::fabs(limit) * 100);
  char name[48];
  std::snprintf(name, sizeof name, "quarter_phi_%s%ld_%02ld_percent", limit < 0 ? "minus" : "",
                hundredths / 100, hundredths % 100);
  return name;
}

// Each column made here holds only a view of its name, so the string must stay where it is. A
// deque keeps its elements in place as it grows at the end and when the table is moved; a growing
// vector would move them, and the views of short names, stored inside the string objects, would
// dangle.
struct ColumnTable {
  std::deque<std::string> names;  // of the columns made from the classes and the measures
  std::vector<SampleColumn> columns;
};

// The quarter-phi classes and statistics come from their own lists, so a
// class or a measure added there is a column here too.
ColumnTable MakeColumnTable() {
  ColumnTable table;
  table.columns.assign(RecordColumns.begin(), RecordColumns.end());
  for (std::size_t c = 0; c < QuarterPhiClasses; ++c) {
    // The lambda keeps its own copy of c, as it runs long after the loop has ended.
    table.columns.push_back(
        SampleColumn{table.names.emplace_back(QuarterClassName(c)), ColumnKind::Real, QuarterUnit,
                     [c](const SampleRow& row) -> ColumnValue {
                       const RunFigures* figures = FiguresOf(row);
                       return figures != nullptr ? Real(figures->quarter_percent[c]) : Real();
                     }});
  }
  for (const StatisticsMeasure& measure : StatisticsMeasures()) {
    // The measure is held by reference, so the list behind StatisticsMeasures must outlive the
    // table, which lasts to the program's end. Without figures the empty value takes the measure's
    // own kind, which need not be Real.
    table.columns.push_back(
        SampleColumn{table.names.emplace_back("quarter_" + std::string(measure.name)), measure.kind,
                     measure.unit, [&measure](const SampleRow& row) {
                       const RunFigures* figures = FiguresOf(row);
                       return figures != nullptr ? measure.value(figures->quarter_statistics)
                                                 : Nothing(measure.kind);
                     }});
  }
  table.columns.insert(table.columns.end(), QualityColumns.begin(), QualityColumns.end());
  return table;
}

}  // namespace

// The table is built once, on the first call, and not changed after it, so the span and its names
// stay valid until the program ends. The fixed columns hold std::function objects set up at
// program start, so another file's static initializer must not call this.
std::span<const SampleColumn> SampleColumns() {
  static const ColumnTable table = MakeColumnTable();
  return table.columns;
}

std::string_view SqlType(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Whole:
      return "INTEGER";
    case ColumnKind::Text:
      return "TEXT";
    case ColumnKind::Timestamp:
      // The braced words are placeholders, not SQL: whoever puts them into a statement has to
      // replace them with the database's own type first.
      return "{TIMESTAMP}";
    case ColumnKind::Real:
      return "{REAL}";
  }
  return "TEXT";
}

}  // namespace gdl
