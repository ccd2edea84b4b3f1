#include "analysis/run_analysis.h"

#include "analysis/noise_filter.h"
#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "shared_data/program_data.h"

namespace gdl {

void LoadRunForAnalysis(const RawRun& run, int delay_factor) {
  ResetProgramData();
  LoadRun(run);
  SampleInfo.DelayFactor = static_cast<Single>(delay_factor);
  ComputeClassBoundaries();
}

bool ComputeRunPhi(int filter_passes) {
  if (!ScaleRun() || !ComputePhi()) return false;
  // Each FILTER choice of the menu smooths the run and recomputes the phi values.
  for (int pass = 0; pass < filter_passes; ++pass) {
    FilterRun();
    if (!ComputePhi()) return false;
  }
  return true;
}

}  // namespace gdl
