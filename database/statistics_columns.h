// The statistics table's row for one raw run, from one list of its
// measures, so the column names, the placeholders and the values cannot
// drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/run_statistics.h"

namespace database {

const std::string& StatisticsInsert();

// The values in the order of StatisticsInsert(): a run without a result has
// its reason and every measure NULL.
std::vector<Value> StatisticsRow(std::int64_t raw_run, int delay_factor,
                                 const RunStatistics& analysed);

}  // namespace database
