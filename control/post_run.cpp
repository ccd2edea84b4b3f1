#include "control/post_run.h"

#include <string>

#include "acquisition/device_operations.h"
#include "analysis/phi_distribution.h"
#include "analysis/run_quality.h"
#include "analysis/run_scaling.h"
#include "console/key_codes.h"
#include "control/options_menu.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "plot/screen_plot.h"
#include "reports/rescue_file.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {

void PostRun() {
  StopAndRestore();
  // A run without a result (Esc before any point, too few points, a flat
  // run) has said so on the screen; any key goes on to restart the sample.
  // The scaling replaces the dips: what the counts were like is taken first.
  if (LastPoint > 0)
    CurrentRun.figures = MeasureRunCounts(
        std::span<const Integer>(RunCounts).subspan(1, static_cast<std::size_t>(LastPoint)));
  const bool analysed = ScaleRun() && ComputePhi();
  DataSaved = 0;
  HoldRecordedRun(analysed);
  if (!analysed) {
    KeyCode();
    return;
  }
  CurrentRun.replaced_points = ReplacedPoints;
  CurrentRun.signal_range = SignalRange;
  const RunQuality quality =
      JudgeRunQuality(CurrentRun.ended_by, CurrentRun.figures, ReplacedPoints, SignalRange,
                      {SampleInfo.SampleWeight, SampleInfo.CoarseWeight, SampleInfo.SandWeight});
  platform::Notes().Post("quality", QualityNote(quality));
  // The phi table of a run cut short looks like any other: the status line says what it is.
  platform::Notes().Post("ended", CurrentRun.ended_by == RunEnd::Escape
                                      ? "run ended by Esc at point " + std::to_string(LastPoint) +
                                            ": not a full result"
                                      : "");
  DrawPlotScreen();
  PlotKeyLoop();
}

}  // namespace gdl
