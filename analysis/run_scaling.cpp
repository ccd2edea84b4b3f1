#include "analysis/run_scaling.h"

#include <algorithm>
#include <string>

#include "analysis/screen_line.h"
#include "shared_data/program_data.h"

namespace gdl {

Integer PlotExtent = 0;
Single Baseline = 0;
Integer RunMax = 0;
Integer RunMin = 4000;
Single PrintScale = 0;
Single MinOffset = 0;
Integer ReplacedPoints = 0;

namespace {

constexpr Integer InitialRunMax = 0;
constexpr Integer InitialRunMin = 4000;
constexpr Extended PrintScaleDivisor = 200;

// Esc during the wait for the sample leaves every entry empty and LastPoint
// holding the previous run's length. A run always has its first points
// (entry 10 is the reading that showed the introduction).
bool RunWasTaken() {
  if (LastPoint < 1) return false;
  const auto first = RunCounts.begin() + 1;
  const auto last = first + std::min<int>(LastPoint, BaselinePoints);
  return !std::all_of(first, last, [](Integer count) { return count == EmptyMark; });
}

Single MeanOfLastPoints(int last) {
  Single sum = 0;
  for (int i = last - BaselinePoints + 1; i <= last; ++i)
    sum = static_cast<Single>(static_cast<Extended>(sum) + RunCounts[i]);
  return static_cast<Single>(static_cast<Extended>(sum) / BaselinePoints);
}

}  // namespace

bool ScaleRun() {
  if (!RunWasTaken()) {
    ShowNoResult("No run was taken: sampling ended before the sample went in.");
    return false;
  }
  const int last = LastPoint;
  ShowLine("Count = " + FreeFormat(LastPoint));
  ShowLine("");
  if (last < BaselinePoints) {
    ShowNoResult("The run is too short: its baseline needs at least 10 points.");
    return false;
  }

  PlotExtent = LastPoint;
  ShowLine("SCALING DATA");
  Baseline = MeanOfLastPoints(last);
  ShowLine("BASELINE = " + FreeFormat(Baseline));

  const Extended spike_level = static_cast<Extended>(Baseline) - ReplaceMargin;
  const Integer replacement = RoundToInteger(Baseline);
  RunMax = InitialRunMax;
  RunMin = InitialRunMin;
  ReplacedPoints = 0;
  for (int i = 1; i <= last; ++i) {
    Integer& count = RunCounts[i];
    if (count > RunMax) RunMax = count;
    if (count < spike_level) {
      ShowLine("DATA POINT " + FreeFormat(i) + " = " + FreeFormat(count) + " REPLACED WITH " +
               FreeFormat(Baseline));
      count = replacement;
      ++ReplacedPoints;
    }
    if (count < RunMin) RunMin = count;
  }

  PrintScale = static_cast<Single>((static_cast<Extended>(RunMax) - static_cast<Extended>(RunMin)) /
                                   PrintScaleDivisor);
  MinOffset = static_cast<Single>(-static_cast<Extended>(RunMin));

  if (RunMax == RunMin) {
    ShowNoResult("All counts of the run are equal: it has no range to analyse.");
    return false;
  }
  return true;
}

}  // namespace gdl
