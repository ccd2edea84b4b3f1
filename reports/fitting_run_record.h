// The run record beside a raw-data file, when it describes the run in it:
// a record of another run (the raw file saved again without it) must not
// lend that run's delay factor and figures to this one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "reports/run_record.h"
#include "shared_data/raw_run.h"

namespace gdl {

struct FittingRecord {
  std::optional<RunRecord> record;
  // Why a record that is there is not used; empty when it is used or missing.
  std::string fault;
};

// `raw_file` is the raw-data file's path, `raw_bytes` its bytes and `run`
// their reading.
FittingRecord FindFittingRunRecord(const std::filesystem::path& raw_file,
                                   std::string_view raw_bytes, const RawRun& run);

}  // namespace gdl
