// The raw run as CSV: one row per point with the time it stands for in the
// analysis, the time the PC's timer gave it and its count.
#pragma once

#include <ostream>

#include "reports/raw_data_reader.h"

namespace analyze {

// Point p stands for (p - D) x 0.05 s, on the scale of the class boundary
// times, which hold the delay D once already: boundary k takes point
// floor(T(k) / 0.05) + D. Its elapsed time is p x 65536/1193180 s, a
// point at every pacing of the board by the PC's timer.
void WriteRunCsv(std::ostream& out, const gdl::RawRun& run, int delay_factor);

}  // namespace analyze
