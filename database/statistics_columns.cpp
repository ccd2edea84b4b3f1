#include "database/statistics_columns.h"

#include <array>
#include <optional>
#include <string_view>

#include "database/insert_statement.h"

namespace database {
namespace {

Value Number(const std::optional<double>& number) {
  return number ? Value(*number) : Value(std::monostate{});
}

using Statistics = gdl::GrainSizeStatistics;

struct StatisticsColumn {
  std::string_view name;
  Value (*value)(const Statistics& statistics);
};

constexpr std::array StatisticsColumns = {
    StatisticsColumn{"mean_phi", [](const Statistics& s) -> Value { return s.folk_ward.mean; }},
    StatisticsColumn{"sorting_phi",
                     [](const Statistics& s) -> Value { return s.folk_ward.sorting; }},
    StatisticsColumn{"skewness", [](const Statistics& s) -> Value { return s.folk_ward.skewness; }},
    StatisticsColumn{"kurtosis", [](const Statistics& s) -> Value { return s.folk_ward.kurtosis; }},
    StatisticsColumn{
        "mean_class",
        [](const Statistics& s) -> Value { return std::string(s.folk_ward.mean_class); }},
    StatisticsColumn{
        "sorting_class",
        [](const Statistics& s) -> Value { return std::string(s.folk_ward.sorting_class); }},
    StatisticsColumn{
        "skewness_class",
        [](const Statistics& s) -> Value { return std::string(s.folk_ward.skewness_class); }},
    StatisticsColumn{
        "kurtosis_class",
        [](const Statistics& s) -> Value { return std::string(s.folk_ward.kurtosis_class); }},
    StatisticsColumn{"moment_mean_phi",
                     [](const Statistics& s) -> Value { return s.moments.mean; }},
    StatisticsColumn{"moment_sorting_phi",
                     [](const Statistics& s) -> Value { return s.moments.sorting; }},
    StatisticsColumn{"moment_skewness",
                     [](const Statistics& s) -> Value { return Number(s.moments.skewness); }},
    StatisticsColumn{"moment_kurtosis",
                     [](const Statistics& s) -> Value { return Number(s.moments.kurtosis); }},
    StatisticsColumn{"phi5", [](const Statistics& s) -> Value { return s.percentile_phi[0]; }},
    StatisticsColumn{"phi10", [](const Statistics& s) -> Value { return s.percentile_phi[1]; }},
    StatisticsColumn{"phi16", [](const Statistics& s) -> Value { return s.percentile_phi[2]; }},
    StatisticsColumn{"phi25", [](const Statistics& s) -> Value { return s.percentile_phi[3]; }},
    StatisticsColumn{"phi50", [](const Statistics& s) -> Value { return s.percentile_phi[4]; }},
    StatisticsColumn{"phi75", [](const Statistics& s) -> Value { return s.percentile_phi[5]; }},
    StatisticsColumn{"phi84", [](const Statistics& s) -> Value { return s.percentile_phi[6]; }},
    StatisticsColumn{"phi90", [](const Statistics& s) -> Value { return s.percentile_phi[7]; }},
    StatisticsColumn{"phi95", [](const Statistics& s) -> Value { return s.percentile_phi[8]; }},
    StatisticsColumn{"d10_um", [](const Statistics& s) -> Value { return s.diameter_um[0]; }},
    StatisticsColumn{"d50_um", [](const Statistics& s) -> Value { return s.diameter_um[1]; }},
    StatisticsColumn{"d90_um", [](const Statistics& s) -> Value { return s.diameter_um[2]; }},
    StatisticsColumn{"remainder_percent",
                     [](const Statistics& s) -> Value { return s.remainder_percent; }},
    StatisticsColumn{"tail_assumed",
                     [](const Statistics& s) -> Value { return std::int64_t{s.tail_assumed()}; }},
};

}  // namespace

const std::string& StatisticsInsert() {
  static const std::string text = [] {
    std::vector<std::string_view> columns = {"raw_run", "delay_factor", "no_result"};
    for (const StatisticsColumn& column : StatisticsColumns) columns.push_back(column.name);
    return InsertStatement("statistics", columns);
  }();
  return text;
}

std::vector<Value> StatisticsRow(std::int64_t raw_run, int delay_factor,
                                 const RunStatistics& analysed) {
  std::vector<Value> values = {raw_run, std::int64_t{delay_factor}};
  if (!analysed.statistics) {
    values.emplace_back(analysed.no_result);
    values.resize(values.size() + StatisticsColumns.size());
    return values;
  }
  values.emplace_back(std::monostate{});
  for (const StatisticsColumn& column : StatisticsColumns)
    values.push_back(column.value(*analysed.statistics));
  return values;
}

}  // namespace database
