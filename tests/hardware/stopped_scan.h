// The program's scan run into a failure: COT 50000, 0, 0, 1, then AINI of
// 100 paced conversions of channel 0 from entry 11, given six seconds, long
// past the tenth conversion where the failure stops it.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/hardware/driver_bench.h"

namespace hardware_tests {

struct StoppedScan {
  std::vector<daq::Integer> run = std::vector<daq::Integer>(200, EmptyMark);
  daq::Integer completion = 0;
};

// AINI's status; the six seconds pass only when the scan started.
inline daq::Integer RunStoppedScan(DriverBench& bench, StoppedScan& scan) {
  std::uint16_t pacing = 50000;
  daq::COT(pacing, 0, 0, 1);
  const daq::Integer started = daq::AINI(&scan.run[11], 100, 0, 1, 0, 1, scan.completion);
  if (started == 0) {
    bench.WaitUntil(
        6 * sim::kSecond, [] { return false; }, [] {});
  }
  return started;
}

}  // namespace hardware_tests
