// The post-run key loop on the plot and the options menu.
#pragma once

#include "shared_data/numbers.h"

namespace gdl {

// The options menu's Result: an item 1 to 11, or -1 for Esc.
extern Integer OptionsMenuChoice;

// Phi view, key wait and menu, until RESTART, NEXT SAMPLE (returns) or QUIT (ends the program).
void PlotKeyLoop();

}  // namespace gdl
