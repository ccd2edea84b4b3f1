// A run as the ring's raw-data files keep it: the lab number, the sample
// identifier and the counts of points 1 to N.
#pragma once

#include <string>
#include <vector>

#include "shared_data/numbers.h"

namespace gdl {

struct RawRun {
  std::string LabLetters;
  std::string LabDigits;
  std::string SampleId;
  std::vector<Integer> Counts;  // points 1 to N, in order
};

}  // namespace gdl
