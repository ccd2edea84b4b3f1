#include "reports/sample_columns.h"

#include <array>

namespace gdl {
namespace {

constexpr std::string_view Grams = "g";
constexpr std::string_view GravelUnit = "percent of the gravel fraction in the class";
constexpr std::string_view PhiUnit = "percent of the sample in the whole-phi class";

constexpr std::array Columns = {
    SampleColumn{"record_number", ColumnKind::Whole, "",
                 [](const SavedSample& s) -> ColumnValue { return std::int64_t{s.record}; },
                 "Record", 6, ListAlign::Right},
    SampleColumn{"lab_number", ColumnKind::Text, "",
                 [](const SavedSample& s) -> ColumnValue { return s.lab_number; }, "Lab", 5},
    SampleColumn{"sample_id", ColumnKind::Text, "",
                 [](const SavedSample& s) -> ColumnValue { return s.sample_id; }, "Sample id", 16},
    SampleColumn{"project_id", ColumnKind::Text, "",
                 [](const SavedSample& s) -> ColumnValue { return s.project_id; }},
    SampleColumn{"cruise_id", ColumnKind::Text, "",
                 [](const SavedSample& s) -> ColumnValue { return s.cruise_id; }},
    SampleColumn{"requested_by", ColumnKind::Text, "",
                 [](const SavedSample& s) -> ColumnValue { return s.requested_by; }},
    SampleColumn{"operator_name", ColumnKind::Text, "",
                 [](const SavedSample& s) -> ColumnValue { return s.operator_name; }},
    SampleColumn{"date_time", ColumnKind::Timestamp,
                 "ISO 8601, the PC's local time when the sample was entered",
                 [](const SavedSample& s) -> ColumnValue { return s.date_time; }, "Date and time",
                 19},
    SampleColumn{"sample_weight_g", ColumnKind::Real, Grams,
                 [](const SavedSample& s) -> ColumnValue { return s.sample_weight; }, "Sample g", 8,
                 ListAlign::Right},
    SampleColumn{"coarse_weight_g", ColumnKind::Real, Grams,
                 [](const SavedSample& s) -> ColumnValue { return s.coarse_weight; }, "Coarse g", 8,
                 ListAlign::Right},
    SampleColumn{"sand_weight_g", ColumnKind::Real, Grams,
                 [](const SavedSample& s) -> ColumnValue { return s.sand_weight; }, "Sand g", 8,
                 ListAlign::Right},
    SampleColumn{"gravel_minus5_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.gravel_percent[0]; }},
    SampleColumn{"gravel_minus4_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.gravel_percent[1]; }},
    SampleColumn{"gravel_minus3_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.gravel_percent[2]; }},
    SampleColumn{"gravel_minus2_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.gravel_percent[3]; }},
    SampleColumn{"gravel_minus1_phi_percent", ColumnKind::Real, GravelUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.gravel_percent[4]; }},
    SampleColumn{"phi0_percent", ColumnKind::Real,
                 "percent of the sample in the 0 phi class, the -1 phi class merged in",
                 [](const SavedSample& s) -> ColumnValue { return s.phi_percent[0]; }, "0 phi", 6,
                 ListAlign::Right},
    SampleColumn{"phi1_percent", ColumnKind::Real, PhiUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.phi_percent[1]; }, "1 phi", 6,
                 ListAlign::Right},
    SampleColumn{"phi2_percent", ColumnKind::Real, PhiUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.phi_percent[2]; }, "2 phi", 6,
                 ListAlign::Right},
    SampleColumn{"phi3_percent", ColumnKind::Real, PhiUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.phi_percent[3]; }, "3 phi", 6,
                 ListAlign::Right},
    SampleColumn{"phi4_percent", ColumnKind::Real, PhiUnit,
                 [](const SavedSample& s) -> ColumnValue { return s.phi_percent[4]; }, "4 phi", 6,
                 ListAlign::Right},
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
