// The noise filter: a forward running mean over the run, in place.
#pragma once

namespace gdl {

inline constexpr int FilterWidth = 5;
inline constexpr int FilterStart = 11;

// Smooths RunCounts from FilterStart to LastPoint; the last six points come
// out flat. The scaling values are kept: means stay inside the run's range.
void FilterRun();

}  // namespace gdl
