// The states between samples: BeginSample, ResetSample and EndProgram.
#pragma once

namespace gdl {

void BeginSample();
void ResetSample();
[[noreturn]] void EndProgram();

}  // namespace gdl
