// Reading a raw-data file of the ring: the run's point count, the lab
// number, the sample identifier, then one count per line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shared_data/numbers.h"
#include "shared_data/raw_run.h"

namespace gdl {

inline constexpr int RawDataMaxPoints = 4850;  // the last entry of the run arrays
// No raw-data file is larger: 4850 counts of at most 10 bytes (" -32768 "
// and its line end) and four short header lines, with room to spare.
inline constexpr std::size_t RawDataMostBytes = 64 * 1024;

// A file that does not hold what its first line announces; the message
// names the line.
class RawDataError : public std::runtime_error {
 public:
  explicit RawDataError(const std::string& message) : std::runtime_error(message) {}
};

// What to make of lines after the counts the first line announces: a
// checking reader refuses them, the program's overplot reads no further.
enum class RawDataTail { Refused, Ignored };

// The file's bytes as a run. Numbers are rounded to the nearest integer as
// the program reads them; a point count outside 0 to RawDataMaxPoints, a
// count outside the 16-bit range, text where a number belongs, fewer count
// lines than the point count or (when refused) more throws RawDataError.
RawRun ParseRawData(std::string_view bytes, RawDataTail tail = RawDataTail::Refused);

}  // namespace gdl
