// The measures of a grain-size statistics as columns: the database's
// statistics table and the exports' quarter-phi statistics take their
// names, kinds and values from this one list, in its order.
#pragma once

#include <span>
#include <string_view>

#include "analysis/grain_size_statistics.h"
#include "reports/sample_columns.h"

namespace gdl {

struct StatisticsMeasure {
  std::string_view name;
  ColumnKind kind;
  std::string_view unit;
  ColumnValue (*value)(const GrainSizeStatistics& statistics);
};

std::span<const StatisticsMeasure> StatisticsMeasures();

}  // namespace gdl
