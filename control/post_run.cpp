#include "control/post_run.h"

#include "acquisition/device_operations.h"

namespace gdl {

// Placeholder until the analysis and the options menu are wired in: the
// board is stopped and restored, and the cycle goes on to the next sample.
void PostRun() {
  StopAndRestore();
}

}  // namespace gdl
