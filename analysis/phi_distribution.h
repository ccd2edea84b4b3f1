// The grain-size distribution of a scaled run: the run's value at the class
// boundaries and the share of the signal drop in each half-phi class.
#pragma once

#include <array>

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr int PhiBoundaries = 12;  // boundary 13 only bounds the plot's search
inline constexpr int HalfPhiClasses = 12;

extern std::array<Single, PhiBoundaries + 1> BoundaryCounts;  // entries 1 to 12
extern Single SignalRange;
extern std::array<Single, HalfPhiClasses + 1> HalfPhiPercent;  // entries 1 to 12

// ClassBoundary(k) = ClassTimes(k) + DelayFactor x TimeStep, from the
// sample's delay factor.
void ComputeClassBoundaries();

// The run point whose count stands for boundary k.
Extended BoundaryPoint(int k);

// Sets BoundaryCounts, SignalRange and HalfPhiPercent from RunCounts and the
// values of ScaleRun. Returns false when the run has no drop at its class
// boundaries (BoundaryCounts(1) equal to RunMin): a message says so, the
// percentages are all 0 and the sample must be restarted.
[[nodiscard]] bool ComputePhi();

}  // namespace gdl
