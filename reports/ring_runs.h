// The runs still in a working folder's ring (RawDat1.dat to RawDat3.dat),
// each with the run record beside it when that describes it, for the tools
// that carry a folder's results elsewhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/run_record.h"
#include "shared_data/raw_run.h"

namespace gdl {

struct RingRun {
  std::string file_name;  // RawDat1.dat to RawDat3.dat
  RawRun run;
  std::optional<RunRecord> record;  // the run record beside it, when that fits the run
  // Saves since it was written: 0 for the file RawIndex.dat names, 1 for the
  // one before; nothing when RawIndex.dat names no ring file.
  std::optional<int> saves_ago;
};

// The ring's files that exist; a damaged one, or a record that does not
// fit its run, is reported in `problems` and left out.
std::vector<RingRun> ReadRingRuns(const std::filesystem::path& folder,
                                  std::vector<std::string>& problems);

// The lab number and sample identifier of a run as a GDL.DAT record keeps
// them: cut to the record's fields and trimmed.
std::string RingRunLabNumber(const RawRun& run);
std::string RingRunSampleId(const RawRun& run);

}  // namespace gdl
