// The quality of a run read from a raw-data file: its record's figures,
// taken before the program's scaling replaced any point, when it has one;
// else what the saved counts still show.
#pragma once

#include "analysis/run_quality.h"
#include "app/analyze/run_inputs.h"
#include "reports/raw_data_reader.h"

namespace analyze {

// After AnalyzeRun gave a result: judged against the run's SignalRange.
gdl::RunQuality RunQualityOf(const gdl::RawRun& run, const RunInputs& inputs);

}  // namespace analyze
