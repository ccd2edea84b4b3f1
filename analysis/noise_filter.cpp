#include "analysis/noise_filter.h"

#include "analysis/run_scaling.h"
#include "shared_data/program_data.h"

namespace gdl {

void FilterRun() {
  const int last = LastPoint;
  // Runs shorter than the baseline give no result and never reach the
  // filter; the flattening below would reach before point 1 for them.
  if (last < BaselinePoints) return;

  // The window looks forward, so every mean is taken from values before the pass.
  for (int i = FilterStart; i <= last - FilterWidth; ++i) {
    Single sum = 0;
    for (int j = 0; j < FilterWidth; ++j)
      sum = static_cast<Single>(static_cast<Extended>(sum) + RunCounts[i + j]);
    const Single mean = static_cast<Single>(static_cast<Extended>(sum) / FilterWidth);
    RunCounts[i] = RoundToInteger(mean);
  }
  const Integer tail = RunCounts[last - FilterWidth];
  for (int i = last - FilterWidth; i <= last; ++i) RunCounts[i] = tail;
}

}  // namespace gdl
