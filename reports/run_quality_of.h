// The quality of a run read from a raw-data file: its record's figures,
// taken before the program's scaling replaced any point, when it has one;
// else what the saved counts still show.
#pragma once

#include <optional>

#include "analysis/run_quality.h"
#include "reports/run_record.h"
#include "shared_data/raw_run.h"

namespace gdl {

// After the run's phi values are computed: judged against its SignalRange.
RunQuality RunQualityOf(const RawRun& run, const std::optional<RunRecord>& record);

}  // namespace gdl
