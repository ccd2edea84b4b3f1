// The lines that show a count with its volts: a run's at each of its
// points, and the self-test's for each channel.
#pragma once

#include <string>

#include "shared_data/numbers.h"

namespace gdl {

// The point's index, its count and the count's volts, as the picture
// "#### ###### ##.####" prints them, appended to `out`.
void AppendPointLine(std::string& out, Integer index, Integer count);
// A channel and its count's volts, as the picture "Voltage(##) = ###.###"
// prints them, appended to `out`.
void AppendVoltageLine(std::string& out, int channel, Integer count);

}  // namespace gdl
