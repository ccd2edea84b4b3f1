// Whether the result files agree with each other: GDL.NDX's count against
// the records GDL.NDX and GDL.DAT hold. A save writes the data record, then
// the index record, and the count last, so one record beyond the count in
// either file is what an interrupted save leaves; the next save writes over it.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace gdl {

struct ResultFilesState {
  std::optional<long> count;  // GDL.NDX's count; nullopt when its field holds no number
  long index_entries = 0;     // whole 9-byte records after the count record
  long data_records = 0;      // whole 181-byte records of GDL.DAT
  std::string problem;        // empty when a save may go on; else names the file and both numbers
};

ResultFilesState InspectResultFiles(const platform::Files& folder);

// Sets the count from the records present after keeping a copy of the damaged
// GDL.NDX; returns what it did (one line) or throws platform::ServiceError
// with the reason.
std::string RepairResultCount(platform::Files& folder);

}  // namespace gdl
