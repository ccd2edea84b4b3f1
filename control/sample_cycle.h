// The states between samples: BeginSample and ResetSample (EndProgram is with
// the shared data, since the form's Q ends the program too).
#pragma once

namespace gdl {

void BeginSample();
void ResetSample();

}  // namespace gdl
