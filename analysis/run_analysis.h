// The post-run processing of the program applied to a run read back from a
// raw-data file: scaling, the phi computation and filter passes, as every
// tool that analyses a saved run does it.
#pragma once

#include "shared_data/raw_run.h"

namespace gdl {

// The run becomes the program's current run, taken with this delay factor,
// the rest of the shared data as at program start.
void LoadRunForAnalysis(const RawRun& run, int delay_factor);

// Scales the current run and computes its phi values, smoothing it and
// computing them again for each filter pass; false when the run gives no
// result (NoResultReason says why).
[[nodiscard]] bool ComputeRunPhi(int filter_passes);

}  // namespace gdl
