// The result files: "GDL.DAT" with one 181-byte text record per saved
// sample, and its index "GDL.NDX" of 9-byte records, the first of which
// counts the saved samples.
#pragma once

#include <cstddef>
#include <string_view>

#include "control/numbers.h"

namespace gdl {

inline constexpr std::string_view ResultIndexFile = "GDL.NDX";
inline constexpr std::string_view ResultDataFile = "GDL.DAT";
inline constexpr std::size_t IndexRecordLength = 9;
inline constexpr std::size_t DataRecordLength = 181;
// The count record's field holds five characters, a blank and four digits.
inline constexpr Integer MaxRecordCount = 9999;

// Appends the current sample to both files: the count record, the sample's
// index record, then its data record. A count record holding a number outside
// 0 to MaxRecordCount - 1, or a value too wide for its field even as a whole
// number, writes nothing and ends the program (platform::ServiceError).
void SaveResults();

}  // namespace gdl
