// The sampling run: the plot frame, the wait for the sample's introduction
// and the recording of the run.
#pragma once

#include <array>

#include "shared_data/numbers.h"

namespace gdl {

enum class AwaitOutcome { Introduced, Escaped };

// The rise over each of the two previous readings that counts as the sample's introduction.
inline constexpr Integer IntroRise = 20;

extern std::array<Integer, 11> RecentReadings;  // entries 1 to 10
extern Integer RecentIndex;
extern Single PriorReading;
extern Single OlderReading;
extern Single TickMark;
extern Integer PointIndex;
extern Integer PriorCount;
extern Integer PlotValue;

void SamplingSetUp();
// Reads once per clock tick until the sample goes in (the run is then
// started) or Esc is pressed.
AwaitOutcome AwaitSample();
// Shows each point until Esc, the return to the starting level or the point limit; sets LastPoint.
void Sampling();

}  // namespace gdl
