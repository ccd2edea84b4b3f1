// The first step of the post-run processing: the run's length, its baseline,
// the replacement of points below the baseline and the run's count range.
#pragma once

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr Integer ReplaceMargin = 2;
inline constexpr int BaselinePoints = 10;

// Set by ScaleRun; valid until the next run's ScaleRun (the filter keeps them).
extern Integer PlotExtent;
extern Single Baseline;
extern Integer RunMax;
extern Integer RunMin;
extern Single PrintScale;
extern Single MinOffset;
extern Integer ReplacedPoints;  // the points the last ScaleRun replaced

// Reports the run on the screen, replaces every point more than
// ReplaceMargin below the baseline and sets the values above. Returns false
// when the run gives no result (no points taken, fewer than BaselinePoints,
// or all counts equal): a message says so and the sample must be restarted.
[[nodiscard]] bool ScaleRun();

}  // namespace gdl
