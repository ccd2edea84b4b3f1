#include "control/post_run.h"

#include "acquisition/device_operations.h"
#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "console/key_codes.h"
#include "control/program_data.h"

namespace gdl {

void PostRun() {
  StopAndRestore();
  // A run without a result (Esc before any point, too few points, a flat
  // run) has said so on the screen; any key goes on to restart the sample.
  if (!ScaleRun() || !ComputePhi()) {
    KeyCode();
    return;
  }
  DataSaved = 0;
  // [placeholder] The plot and the options menu are not wired in yet: the
  // run's values are on the screen and any key restarts the sample.
  KeyCode();
}

}  // namespace gdl
