#include "analysis/phi_distribution.h"

#include <algorithm>

#include "analysis/run_scaling.h"
#include "analysis/screen_line.h"
#include "shared_data/program_data.h"

namespace gdl {

std::array<Single, PhiBoundaries + 1> BoundaryCounts{};
Single SignalRange = 0;
std::array<Single, HalfPhiClasses + 1> HalfPhiPercent{};

void ComputeClassBoundaries() {
  const Extended delay = static_cast<Extended>(SampleInfo.DelayFactor) * TimeStep;
  for (int k = 1; k <= ClassCount; ++k)
    ClassBoundary[k] = static_cast<Single>(ClassTimes[k] + delay);
}

// The delay counts twice: once in the boundary time and once more in the
// point index.
Extended BoundaryPoint(int k) {
  return IntegerPart(static_cast<Extended>(ClassBoundary[k]) / static_cast<Extended>(TimeStep)) +
         static_cast<Extended>(SampleInfo.DelayFactor);
}

namespace {

// The run's value at boundary k.
Single CountAtBoundary(int k) {
  const Extended point = BoundaryPoint(k);
  // A boundary the run did not reach lies at the run's lowest level.
  if (point > LastPoint || point < 1) return RunMin;
  return RunCounts[static_cast<std::size_t>(point)];
}

}  // namespace

bool ComputePhi() {
  for (int k = 1; k <= PhiBoundaries; ++k) BoundaryCounts[k] = CountAtBoundary(k);
  // A rise between two boundaries lifts the earlier one, so no class goes negative.
  for (int k = PhiBoundaries - 1; k >= 1; --k)
    BoundaryCounts[k] = std::max(BoundaryCounts[k], BoundaryCounts[k + 1]);
  SignalRange = static_cast<Single>(static_cast<Extended>(BoundaryCounts[1]) - RunMin);

  HalfPhiPercent.fill(0);
  const Extended whole_drop = static_cast<Extended>(BoundaryCounts[1]) + MinOffset;
  if (whole_drop <= 0) {
    ShowNoResult("The run does not fall between its class boundaries: no phi percentages.");
    return false;
  }
  for (int k = 2; k <= HalfPhiClasses; ++k) {
    const Extended drop =
        static_cast<Extended>(BoundaryCounts[k - 1]) - static_cast<Extended>(BoundaryCounts[k]);
    HalfPhiPercent[k] = static_cast<Single>(drop / whole_drop * 100);
  }
  return true;
}

}  // namespace gdl
