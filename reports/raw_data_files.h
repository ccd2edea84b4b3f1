// The ring of the last three saved runs: "RawDat1.dat" to "RawDat3.dat",
// one count per line, and "RawIndex.dat", the number of the file written
// last. Overplots read earlier runs back from the ring.
#pragma once

#include <string>
#include <string_view>

#include "control/numbers.h"

namespace gdl {

inline constexpr std::string_view RawIndexFile = "RawIndex.dat";
inline constexpr Integer RawRingSize = 3;

// Overplots since the plot was last drawn; the plot sets it to 0 when it draws.
extern Integer OverplotCount;
// The point count of the run in OverplotCounts 1 to OverplotLength; 0 when
// the last overplot found no run to show.
extern Integer OverplotLength;

// "RawDat" + the file's digit + ".dat".
std::string RawDataFileName(Integer file_number);

// Writes the current run into the ring's next file, then records that file
// in "RawIndex.dat". A missing "RawIndex.dat" starts the ring at file 1.
void WriteRawData();

// Counts one more overplot and reads the earlier run it stands for into
// OverplotCounts: the first overplot after a drawing the file before the one
// written last, the second the one before that, the third the one written
// last. Returns false, with OverplotLength 0, for a fourth overplot, a ring
// file not written yet or a damaged one; the current run is not touched.
bool ReadRawData();

}  // namespace gdl
