// The post-run processing: stop the board, analyse the run, and the options
// menu on the plot.
#pragma once

namespace gdl {

// Stops the board, analyses the run, draws the plot and runs the options
// menu; returns when the operator chooses RESTART or NEXT SAMPLE.
void PostRun();

}  // namespace gdl
