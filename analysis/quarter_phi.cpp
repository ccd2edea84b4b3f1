#include "analysis/quarter_phi.h"

#include <algorithm>
#include <cmath>

#include "analysis/run_scaling.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

// The run's value at a class time, read as ComputePhi reads a boundary.
Single CountAtClassTime(Single class_time) {
  const Extended delay = static_cast<Extended>(SampleInfo.DelayFactor);
  const Single boundary = static_cast<Single>(class_time + delay * TimeStep);
  const Extended point =
      IntegerPart(static_cast<Extended>(boundary) / static_cast<Extended>(TimeStep)) + delay;
  if (point > LastPoint || point < 1) return RunMin;
  return RunCounts[static_cast<std::size_t>(point)];
}

}  // namespace

QuarterPhiDistribution ComputeQuarterPhi() {
  QuarterPhiDistribution q;
  for (int i = 0; i < QuarterPhiLimits; ++i) {
    q.limit_phi[static_cast<std::size_t>(i)] = CoarsestQuarterLimit + QuarterPhiWidth * i;
    const int k = i / 2 + 1;  // the half-phi boundary at or before limit i
    const auto at = static_cast<std::size_t>(i);
    if (i % 2 == 0) {
      q.class_time[at] = ClassTimes[k];
      q.limit_count[at] = BoundaryCounts[k];
      continue;
    }
    q.class_time[at] = static_cast<Single>(
        std::sqrt(static_cast<Extended>(ClassTimes[k]) * static_cast<Extended>(ClassTimes[k + 1])));
    // Held between the program's values at the half-phi limits around it.
    q.limit_count[at] =
        std::clamp(CountAtClassTime(q.class_time[at]), BoundaryCounts[k + 1], BoundaryCounts[k]);
  }
  const Extended whole_drop = static_cast<Extended>(BoundaryCounts[1]) + MinOffset;
  if (whole_drop <= 0) return q;
  for (std::size_t i = 0; i < QuarterPhiClasses; ++i) {
    const Extended drop =
        static_cast<Extended>(q.limit_count[i]) - static_cast<Extended>(q.limit_count[i + 1]);
    q.percent[i] = static_cast<double>(drop / whole_drop * 100);
  }
  return q;
}

GrainSizeStatistics QuarterPhiStatistics(const QuarterPhiDistribution& quarter) {
  return ComputeGrainSizeStatistics(quarter.percent, CoarsestQuarterLimit, QuarterPhiWidth);
}

}  // namespace gdl
