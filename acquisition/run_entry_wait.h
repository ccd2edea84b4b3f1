// Waiting for the interrupt service routine to fill a run entry.
#pragma once

#include "shared_data/numbers.h"

namespace gdl {

// Stands for the count of 200000 polls of an unfilled entry: about a quarter
// of a second on the machines the program was written for.
inline constexpr double PollLimitSeconds = 0.25;

// Polls the entry until it differs from EmptyMark or the poll limit passes;
// true when it was filled.
bool WaitForRunEntry(const Integer& entry);

}  // namespace gdl
