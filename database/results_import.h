// Carries a working folder's saved results, and the raw runs still in its
// ring, into the result database: one transaction per import, and nothing
// already there is added again or overwritten.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/run_statistics.h"
#include "reports/ring_runs.h"
#include "reports/saved_results.h"

namespace database {

struct ImportSource {
  std::string instrument;                 // the instrument's name, e.g. its PC's host name
  std::filesystem::path folder;           // its working folder: GDL.NDX, GDL.DAT, RawDat1..3.dat
  int delay_factor = DefaultDelayFactor;  // the runs' sampling delay, for their statistics
};

// What a folder holds, read before any database is touched: its saved
// samples and the ring's runs, with what was damaged.
struct FolderContents {
  gdl::SavedResults saved;
  std::vector<gdl::RingRun> ring;
  std::vector<std::string> ring_problems;
};

FolderContents ReadFolder(const std::filesystem::path& folder);

struct ImportReport {
  int samples_added = 0;
  int samples_present = 0;  // imported before, under this record number or an earlier one
  int raw_runs_added = 0;
  int raw_runs_present = 0;
  // Damaged records and files, and records whose key is in the database
  // with other contents; one line each, naming the file and record.
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
};

// A sample's key is its instrument, folder, GDL.DAT record number, lab number
// and date stamp. The same key with the same record bytes is already there;
// with other bytes it is reported and the stored row kept. A sample found
// under another record number of the same folder with the same lab number,
// stamp and bytes (a GDL.NDX started anew) is already there too. Throws
// DatabaseError, leaving the database as it was, when the database fails.
// Each new raw run gets its statistics, as the program would compute them
// with the delay factor of its run record, or the source's without one. Each new sample
// gets its run's figures (gdl::SampleRuns), NULL without a ring run with a record. Contents
// with nothing readable import nothing.
ImportReport ImportResults(Database& database, const ImportSource& source,
                           const FolderContents& contents);

}  // namespace database
