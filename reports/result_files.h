// The result files: "GDL.DAT" with one 181-byte text record per saved
// sample, and its index "GDL.NDX" of 9-byte records, the first of which
// counts the saved samples.
#pragma once

#include <cstddef>
#include <string_view>

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr std::string_view ResultIndexFile = "GDL.NDX";
inline constexpr std::string_view ResultDataFile = "GDL.DAT";
inline constexpr std::size_t IndexRecordLength = 9;
inline constexpr std::size_t DataRecordLength = 181;
// The count record's field holds five characters, a blank and four digits.
inline constexpr std::size_t CountFieldWidth = 5;
inline constexpr Integer MaxRecordCount = 9999;

// Throws platform::ServiceError with what SaveResults would refuse: result
// files whose count disagrees with their records (see result_files_state.h),
// a full count record, or a value too wide for its field. Returns the count
// of saved samples.
Integer CheckResults();

// Appends the current sample to both files: its data record, its index
// record, then the count record that commits them; returns the sample's
// record number. A refusal of CheckResults writes nothing; a sample that is
// already the last one counted (a retry after a failure reported once its
// count had landed) is not written again.
Integer SaveResults();

}  // namespace gdl
