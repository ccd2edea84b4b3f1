/*
 * Judges a run by its record's end, figures and weights when it has one, else by what its counts
 * show, the shared ReplacedPoints and empty weights.
 */
#include "reports/run_quality_of.h"

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"

namespace gdl {

RunQuality RunQualityOf(const RawRun& run, const std::optional<RunRecord>& record) {
  if (record) {
    const auto& r = *record;
    return JudgeRunQuality(r.ended_by, r.figures, r.replaced_points, SignalRange, r.weights);
  }
  return JudgeRunQuality(InferredRunEnd(run.Counts), MeasureRunCounts(run.Counts), ReplacedPoints,
                         SignalRange, {});
}

}  // namespace gdl
