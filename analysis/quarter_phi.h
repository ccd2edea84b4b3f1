// Quarter-phi classes from the same settling curve as the half-phi table.
// Phi is taken as linear in the logarithm of settling time between the
// table's boundaries, so the class time of a quarter limit is the geometric
// mean of the two half-phi class times around it. Each limit is read as the
// program reads its boundaries (the delay once in the time, once more in the
// point index); between two half-phi limits the reading is held to the
// program's own values there, so two quarter classes add up exactly to their
// half-phi class.
#pragma once

#include <array>

#include "analysis/grain_size_statistics.h"
#include "analysis/phi_distribution.h"

namespace gdl {

inline constexpr int QuarterPhiLimits = 2 * PhiBoundaries - 1;  // -1.5, -1.25, ..., 4.0
inline constexpr int QuarterPhiClasses = QuarterPhiLimits - 1;  // fine limits -1.25 to 4.0
inline constexpr double QuarterPhiWidth = 0.25;
inline constexpr double CoarsestQuarterLimit = -1.5;

struct QuarterPhiDistribution {
  std::array<double, QuarterPhiLimits> limit_phi{};
  std::array<Single, QuarterPhiLimits> class_time{};  // ClassTimes, without the delay
  std::array<Single, QuarterPhiLimits> limit_count{};
  std::array<double, QuarterPhiClasses> percent{};  // class i has fine limit limit_phi[i + 1]
};

// From RunCounts, the delay factor and the values of ScaleRun and ComputePhi.
QuarterPhiDistribution ComputeQuarterPhi();

// The grain-size statistics of the quarter classes.
GrainSizeStatistics QuarterPhiStatistics(const QuarterPhiDistribution& quarter);

}  // namespace gdl
