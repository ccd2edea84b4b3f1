#include "database/run_statistics.h"

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "analysis/screen_line.h"
#include "database/record_text.h"
#include "platform/services.h"
#include "platform/text_stream_display.h"
#include "shared_data/program_data.h"

namespace database {
namespace {

// The routines report on the screen as they go; a command has none to show.
class SilentScreen {
 public:
  SilentScreen() : previous_(platform::Installed()), display_([](std::string_view) {}) {
    platform::Services services = previous_;
    services.display = &display_;
    platform::Install(services);
  }
  ~SilentScreen() { platform::Install(previous_); }
  SilentScreen(const SilentScreen&) = delete;
  SilentScreen& operator=(const SilentScreen&) = delete;

 private:
  platform::Services previous_;
  platform::TextStreamDisplay display_;
};

}  // namespace

RunStatistics AnalyzeRingRun(const gdl::RawRun& run, int delay_factor) {
  // Each run of an import is analysed as if it were the program's first.
  gdl::ResetProgramData();
  gdl::LoadRun(run);
  gdl::SampleInfo.DelayFactor = static_cast<gdl::Single>(delay_factor);
  gdl::ComputeClassBoundaries();

  RunStatistics result;
  const SilentScreen screen;
  if (!gdl::ScaleRun() || !gdl::ComputePhi()) {
    result.no_result = RecordText(gdl::NoResultReason);
    return result;
  }
  std::array<double, gdl::HalfPhiClasses> half_phi{};
  for (int k = 1; k <= gdl::HalfPhiClasses; ++k) half_phi[k - 1] = gdl::HalfPhiPercent[k];
  result.statistics = gdl::ComputeGrainSizeStatistics(half_phi);
  return result;
}

}  // namespace database
