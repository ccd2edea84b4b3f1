/*
 * Computes a run's phi values and prints the table only if that succeeded.
 */
#include "app/analyze/analyze_run.h"

#include "analysis/phi_table.h"
#include "analysis/run_analysis.h"

namespace analyze {

bool AnalyzeRun(int filter_passes) {
  if (!gdl::ComputeRunPhi(filter_passes)) return false;
  gdl::PrintPhiTable();
  return true;
}

}  // namespace analyze
