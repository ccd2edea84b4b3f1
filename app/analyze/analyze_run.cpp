#include "app/analyze/analyze_run.h"

#include <algorithm>

#include "analysis/noise_filter.h"
#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "shared_data/program_data.h"

namespace analyze {

void LoadRun(const gdl::RawRun& run, int delay_factor) {
  gdl::RunCounts.fill(gdl::EmptyMark);
  std::copy(run.Counts.begin(), run.Counts.end(), gdl::RunCounts.begin() + 1);
  gdl::LastPoint = static_cast<gdl::Integer>(run.Counts.size());
  gdl::SampleInfo.LabLetters = run.LabLetters;
  gdl::SampleInfo.LabDigits = run.LabDigits;
  gdl::SampleInfo.SampleId = run.SampleId;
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
