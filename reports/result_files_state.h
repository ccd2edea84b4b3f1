// Whether the result files agree with each other: GDL.NDX's count against
// the records GDL.NDX and GDL.DAT hold. A save writes its journal, the data
// record, the index record and the count last, so a record beyond the count
// in either file is what an interrupted save leaves only while that save's
// journal says so; the next save writes over it. Without the journal a
// record beyond the count means the count is damaged.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"
#include "reports/save_journal.h"

namespace gdl {

struct ResultFilesState {
  std::optional<long> count;  // GDL.NDX's count; nullopt when its field holds no number
  std::string count_text;     // the count field as it stands, blanks trimmed
  long index_entries = 0;     // whole 9-byte records after the count record
  long data_records = 0;      // whole 181-byte records of GDL.DAT
  // The journal of a save that began at this count and did not commit.
  std::optional<SaveJournal> interrupted;
  // A journal whose save committed (the count moved on) and was not removed.
  bool journal_done = false;
  std::string problem;  // empty when a save may go on; else names the file and both numbers
};

// One look at each result file and the journal, each file opened once.
struct ResultFileLooks {
  platform::FileLook index;
  platform::FileLook data;
  platform::FileLook journal;
};
// `index_bytes` and `data_bytes` say how much of each file to read with its
// look: the count record at least.
ResultFileLooks LookAtResultFiles(const platform::Files& folder, std::size_t index_bytes,
                                  std::size_t data_bytes);

ResultFilesState InspectResultFiles(const platform::Files& folder);
ResultFilesState InspectResultFiles(const ResultFileLooks& looks);

// What the program does with an interrupted save when it starts, and a save
// before its first byte: the ring is put back to the journal's RawIndex.dat
// value, and a journal with nothing left to mark is removed. Returns what
// was done, for the status line; empty when nothing was.
std::string RecoverInterruptedSave(platform::Files& folder);

}  // namespace gdl
