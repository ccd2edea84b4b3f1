#include "database/run_statistics.h"

#include "analysis/phi_distribution.h"
#include "analysis/run_analysis.h"
#include "analysis/screen_line.h"
#include "database/record_text.h"
#include "platform/silent_screen.h"
#include "shared_data/program_data.h"

namespace database {

RunStatistics AnalyzeRingRun(const gdl::RawRun& run, int delay_factor) {
  // Each run of an import is analysed as if it were the program's first.
  gdl::LoadRunForAnalysis(run, delay_factor);

  RunStatistics result;
  const platform::SilentScreen screen;
  if (!gdl::ComputeRunPhi(0)) {
    result.no_result = RecordText(gdl::NoResultReason);
    return result;
  }
  std::array<double, gdl::HalfPhiClasses> half_phi{};
  for (int k = 1; k <= gdl::HalfPhiClasses; ++k) half_phi[k - 1] = gdl::HalfPhiPercent[k];
  result.statistics = gdl::ComputeGrainSizeStatistics(half_phi);
  return result;
}

}  // namespace database
