// The " Phi Percentages " window with the text of PhiLines.
#pragma once

namespace gdl {

void OpenPhiWindow();

}  // namespace gdl
