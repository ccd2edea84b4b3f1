// The post-run processing: stop the board, analyse the run, and the options
// menu on the plot.
#pragma once

namespace gdl {

// Returns when the operator chooses RESTART or NEXT SAMPLE.
void PostRun();

}  // namespace gdl
