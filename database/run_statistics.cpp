#include "database/run_statistics.h"

#include <algorithm>

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "control/program_data.h"
#include "platform/services.h"
#include "platform/text_stream_display.h"

namespace database {
namespace {

// The screen the routines write their lines on while a run is analysed; the
// line before "Please restart the sample." says why a run has no result.
class CapturedScreen {
 public:
  CapturedScreen()
      : previous_(platform::Installed()), display_([this](std::string_view text) {
          if (text == "\n") {
            lines_.emplace_back();
          } else {
            lines_.back() += text;
          }
        }) {
    platform::Services services = previous_;
    services.display = &display_;
    platform::Install(services);
  }
  ~CapturedScreen() { platform::Install(previous_); }
  CapturedScreen(const CapturedScreen&) = delete;
  CapturedScreen& operator=(const CapturedScreen&) = delete;

  std::string Reason() const {
    const auto restart = std::find(lines_.begin(), lines_.end(), "Please restart the sample.");
    return restart == lines_.begin() || restart == lines_.end() ? "no result" : *(restart - 1);
  }

 private:
  platform::Services previous_;
  std::vector<std::string> lines_{1};
  platform::TextStreamDisplay display_;
};

}  // namespace

RunStatistics AnalyzeRingRun(const gdl::RawRun& run, int delay_factor) {
  gdl::RunCounts.fill(gdl::EmptyMark);
  std::copy(run.Counts.begin(), run.Counts.end(), gdl::RunCounts.begin() + 1);
  gdl::LastPoint = static_cast<gdl::Integer>(run.Counts.size());
  gdl::SampleInfo.DelayFactor = static_cast<gdl::Single>(delay_factor);
  gdl::ComputeClassBoundaries();

  RunStatistics result;
  const CapturedScreen screen;
  if (!gdl::ScaleRun() || !gdl::ComputePhi()) {
    result.no_result = screen.Reason();
    return result;
  }
  std::array<double, gdl::HalfPhiClasses> half_phi{};
  for (int k = 1; k <= gdl::HalfPhiClasses; ++k) half_phi[k - 1] = gdl::HalfPhiPercent[k];
  result.statistics = gdl::ComputeGrainSizeStatistics(half_phi);
  return result;
}

}  // namespace database
