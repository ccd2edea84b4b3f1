#include "control/post_run.h"

#include "acquisition/device_operations.h"
#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "console/key_codes.h"
#include "control/options_menu.h"
#include "plot/screen_plot.h"
#include "reports/rescue_file.h"
#include "shared_data/program_data.h"

namespace gdl {

void PostRun() {
  StopAndRestore();
  // A run without a result (Esc before any point, too few points, a flat
  // run) has said so on the screen; any key goes on to restart the sample.
  const bool analysed = ScaleRun() && ComputePhi();
  DataSaved = 0;
  HoldRecordedRun(analysed);
  if (!analysed) {
    KeyCode();
    return;
  }
  DrawPlotScreen();
  PlotKeyLoop();
}

}  // namespace gdl
