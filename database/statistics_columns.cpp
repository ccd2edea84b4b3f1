#include "database/statistics_columns.h"

#include "database/column_value.h"
#include "database/insert_statement.h"
#include "reports/statistics_measures.h"

namespace database {

const std::string& StatisticsInsert() {
  static const std::string text = [] {
    std::vector<std::string_view> columns = {"raw_run", "delay_factor", "no_result"};
    for (const gdl::StatisticsMeasure& measure : gdl::StatisticsMeasures())
      columns.push_back(measure.name);
    return InsertStatement("statistics", columns);
  }();
  return text;
}

std::vector<Value> StatisticsRow(std::int64_t raw_run, int delay_factor,
                                 const RunStatistics& analysed) {
  std::vector<Value> values = {raw_run, std::int64_t{delay_factor}};
  if (!analysed.statistics) {
    values.emplace_back(analysed.no_result);
    values.resize(values.size() + gdl::StatisticsMeasures().size());
    return values;
  }
  values.emplace_back(std::monostate{});
  for (const gdl::StatisticsMeasure& measure : gdl::StatisticsMeasures())
    values.push_back(DatabaseValue(measure.kind, measure.value(*analysed.statistics)));
  return values;
}

}  // namespace database
