// Replicate runs of one sample are trusted when no whole-phi class differs
// between any two of them by more than this many percentage points.
#pragma once

namespace gdl {

inline constexpr double ReplicateAgreementLimitPp = 2;

}  // namespace gdl
