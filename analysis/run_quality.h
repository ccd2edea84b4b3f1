// How far a run can be trusted, from its counts as the board gave them
// (before the scaling replaces any point) and from the sample's weights:
// the figures, and the names of those past their limits.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared_data/numbers.h"

namespace gdl {

// How the sampling loop stopped.
enum class RunEnd { Return, Escape, Limit };
std::string_view RunEndName(RunEnd end);
std::optional<RunEnd> RunEndFromName(std::string_view name);
// What the counts say of a run whose end was not recorded: the point limit
// passed, the signal back at the level of point 1 and steady, or else Esc.
RunEnd InferredRunEnd(std::span<const Integer> counts);

// The limits past which a figure is flagged.
inline constexpr double DriftLimitPercent = 2;        // of SignalRange, either way
inline constexpr double NoiseLimitPercent = 1;        // of SignalRange
inline constexpr double LowSignalLimitCounts = 200;   // SignalRange below it
inline constexpr double MassBalanceLimitPercent = 5;  // of the sample weight, either way
inline constexpr int QualityPoints = 10;              // points averaged at each end

// The figures that the saved counts no longer show once the scaling has
// replaced the dips: measured on the counts as the run gave them.
struct RunCountFigures {
  double pre_rise_mean = 0;  // mean of the readings before the one that showed the rise
  double end_mean = 0;       // mean of the last QualityPoints points
  double noise_counts = 0;   // standard deviation of the readings before the rise
  int clipped_points = 0;    // counts at the converter's limits, 32767 or -32768
};
// The run's first QualityPoints entries are the readings of the wait, the
// last of them the one that rose: the readings before it are the baseline
// before the rise. `counts` are points 1 to N.
RunCountFigures MeasureRunCounts(std::span<const Integer> counts);

struct RunQuality {
  RunEnd ended_by = RunEnd::Return;
  std::optional<double> baseline_drift_percent;  // none without a signal range
  int clipped_points = 0;
  int replaced_points = 0;
  double noise_counts = 0;
  std::optional<double> mass_balance_percent;  // none without a sample weight
  std::vector<std::string> flags;
};

struct SampleWeights {
  double sample = 0, coarse = 0, sand = 0;
};

// The figures judged against the limits; `signal_range` is the drop the
// phi percentages are taken of.
RunQuality JudgeRunQuality(RunEnd ended_by, const RunCountFigures& figures, int replaced_points,
                           double signal_range, const SampleWeights& weights);

// "flags: drift, spikes" or "no flags", for the status line.
std::string QualityNote(const RunQuality& quality);

}  // namespace gdl
