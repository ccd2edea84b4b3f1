// The grain-size statistics of a run from the ring, computed as the program
// computes its phi table: scaling, then the phi distribution, then the
// statistics of the half-phi percentages before rounding.
#pragma once

#include <optional>
#include <string>

#include "analysis/grain_size_statistics.h"
#include "reports/raw_data_reader.h"

namespace database {

// The sampling delay factor the form proposes; raw-data files do not keep it.
inline constexpr int DefaultDelayFactor = 10;

struct RunStatistics {
  std::optional<gdl::GrainSizeStatistics> statistics;
  std::string no_result;  // why the run gives no result, as the program says it
};

// Uses the program's run, sample and phi data, and shows the routines'
// screen lines on a display of its own; the installed services are put back.
RunStatistics AnalyzeRingRun(const gdl::RawRun& run, int delay_factor);

}  // namespace database
