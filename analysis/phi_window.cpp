#include "analysis/phi_window.h"

namespace gdl {

// The phi window opens here once the window routines are wired in; until
// then PhiLines carries the table and nothing is drawn.
void OpenPhiWindow() {}

}  // namespace gdl
