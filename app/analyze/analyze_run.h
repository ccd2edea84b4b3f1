// The post-run processing of the program applied to a run from a raw-data
// file: scaling, the phi computation, filter passes and the printed table.
#pragma once

#include "reports/raw_data_reader.h"

namespace analyze {

// The run becomes the program's current run, taken with this delay factor,
// the rest of the shared data as at program start.
void LoadRun(const gdl::RawRun& run, int delay_factor);

// Runs the program's routines in the program's order and returns false when
// the run gives no result (their message is then on the screen).
[[nodiscard]] bool AnalyzeRun(int filter_passes);

}  // namespace analyze
