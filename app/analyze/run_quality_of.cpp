#include "app/analyze/run_quality_of.h"

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"

namespace analyze {

gdl::RunQuality RunQualityOf(const gdl::RawRun& run, const RunInputs& inputs) {
  if (inputs.record) {
    const auto& r = *inputs.record;
    return gdl::JudgeRunQuality(r.ended_by, r.figures, r.replaced_points, gdl::SignalRange,
                                r.weights);
  }
  return gdl::JudgeRunQuality(gdl::InferredRunEnd(run.Counts), gdl::MeasureRunCounts(run.Counts),
                              gdl::ReplacedPoints, gdl::SignalRange, {});
}

}  // namespace analyze
