#include "app/analyze/analyze_run.h"

#include "analysis/noise_filter.h"
#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "shared_data/program_data.h"

namespace analyze {

void LoadRun(const gdl::RawRun& run, int delay_factor) {
  gdl::ResetProgramData();
  gdl::LoadRun(run);
  gdl::SampleInfo.DelayFactor = static_cast<gdl::Single>(delay_factor);
  gdl::ComputeClassBoundaries();
}

bool AnalyzeRun(int filter_passes) {
  if (!gdl::ScaleRun() || !gdl::ComputePhi()) return false;
  // Each FILTER choice of the menu smooths the run and recomputes the phi values.
  for (int pass = 0; pass < filter_passes; ++pass) {
    gdl::FilterRun();
    if (!gdl::ComputePhi()) return false;
  }
  gdl::PrintPhiTable();
  return true;
}

}  // namespace analyze
