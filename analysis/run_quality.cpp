#include "analysis/run_quality.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr Integer HighestCount = 32767;
constexpr Integer LowestCount = -32768;

double Mean(std::span<const Integer> counts) {
  if (counts.empty()) return 0;
  return std::accumulate(counts.begin(), counts.end(), 0.0) / static_cast<double>(counts.size());
}

double StandardDeviation(std::span<const Integer> counts) {
  if (counts.size() < 2) return 0;
  const double mean = Mean(counts);
  double sum = 0;
  for (const Integer count : counts) sum += (count - mean) * (count - mean);
  return std::sqrt(sum / static_cast<double>(counts.size() - 1));
}

}  // namespace

std::string_view RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Return:
      return "return";
    case RunEnd::Escape:
      return "escape";
    case RunEnd::Limit:
      return "limit";
  }
  return "return";
}

std::optional<RunEnd> RunEndFromName(std::string_view name) {
  for (const RunEnd end : {RunEnd::Return, RunEnd::Escape, RunEnd::Limit})
    if (RunEndName(end) == name) return end;
  return std::nullopt;
}

RunEnd InferredRunEnd(std::span<const Integer> counts) {
  const auto n = static_cast<long>(counts.size());
  if (n > ComputeMaxPoints(TimeStep)) return RunEnd::Limit;
  if (n >= ComputeMinPoints(TimeStep) && counts[counts.size() - 1] <= counts[0] &&
      counts[counts.size() - 1] == counts[counts.size() - 2])
    return RunEnd::Return;
  return RunEnd::Escape;
}

RunCountFigures MeasureRunCounts(std::span<const Integer> counts) {
  RunCountFigures figures;
  const std::size_t before = std::min<std::size_t>(counts.size(), QualityPoints - 1);
  const auto pre_rise = counts.first(before);
  figures.pre_rise_mean = Mean(pre_rise);
  figures.noise_counts = StandardDeviation(pre_rise);
  figures.end_mean = Mean(counts.last(std::min<std::size_t>(counts.size(), QualityPoints)));
  figures.clipped_points =
      static_cast<int>(std::count_if(counts.begin(), counts.end(), [](Integer count) {
        return count == HighestCount || count == LowestCount;
      }));
  return figures;
}

RunQuality JudgeRunQuality(RunEnd ended_by, const RunCountFigures& figures, int replaced_points,
                           double signal_range, const SampleWeights& weights) {
  RunQuality q;
  q.ended_by = ended_by;
  q.clipped_points = figures.clipped_points;
  q.replaced_points = replaced_points;
  q.noise_counts = figures.noise_counts;
  if (signal_range > 0)
    q.baseline_drift_percent = (figures.end_mean - figures.pre_rise_mean) / signal_range * 100;
  if (weights.sample > 0)
    q.mass_balance_percent =
        (weights.coarse + weights.sand - weights.sample) / weights.sample * 100;

  if (ended_by != RunEnd::Return) q.flags.emplace_back("not_returned");
  if (q.baseline_drift_percent && std::fabs(*q.baseline_drift_percent) > DriftLimitPercent)
    q.flags.emplace_back("drift");
  if (q.clipped_points > 0) q.flags.emplace_back("clipped");
  if (q.replaced_points > 0) q.flags.emplace_back("spikes");
  if (q.noise_counts > NoiseLimitPercent / 100 * std::max(signal_range, 0.0))
    q.flags.emplace_back("noisy");
  if (signal_range < LowSignalLimitCounts) q.flags.emplace_back("low_signal");
  if (q.mass_balance_percent && std::fabs(*q.mass_balance_percent) > MassBalanceLimitPercent)
    q.flags.emplace_back("mass_balance");
  return q;
}

std::string QualityNote(const RunQuality& quality) {
  if (quality.flags.empty()) return "no flags";
  std::string note = "flags:";
  for (std::size_t i = 0; i < quality.flags.size(); ++i)
    note += (i == 0 ? " " : ", ") + quality.flags[i];
  return note;
}

}  // namespace gdl
