// What a raw-data file was measured with, for its analysis: the run record
// beside it when there is one that fits it; otherwise the delay factor is
// recovered from the sample's GDL.DAT record when exactly one delay
// reproduces its stored percentages, else the usual 10 is assumed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/raw_data_reader.h"
#include "reports/run_record.h"

namespace analyze {

inline constexpr int AssumedDelayFactor = 10;
inline constexpr int LargestRecoveredDelay = 100;

struct RunInputs {
  std::optional<gdl::RunRecord> record;
  int delay_factor = AssumedDelayFactor;
  std::string delay_from;             // "option", "run record", "GDL.DAT record N" or "assumed"
  std::vector<std::string> notes;     // said on standard error, and kept in the JSON
  std::vector<std::string> warnings;  // the same, as warnings
};

// `raw_file` is the file's path, `raw_bytes` its bytes and `run` their
// reading; `delay_option` the --delay given, if any. Runs the analysis for
// each candidate delay: the program's services must be installed, and the
// current run is left loaded with the delay chosen.
RunInputs FindRunInputs(const std::filesystem::path& raw_file, std::string_view raw_bytes,
                        const gdl::RawRun& run, std::optional<int> delay_option);

}  // namespace analyze
