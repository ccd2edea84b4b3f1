// The sample information form: every question with its default, the checks
// and messages, the verification pass and the correction passes.
#pragma once

#include "shared_data/numbers.h"

namespace gdl {

// 0 on the first pass of a sample's form; only whether it is 0 matters.
extern int FormPass;

// Runs passes until the operator confirms the entries; "Q" or "q" as the
// operator name ends the program.
void SampleForm();

}  // namespace gdl
