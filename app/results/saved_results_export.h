// The saved samples in the forms other tools read: CSV (RFC 4180, UTF-8,
// one row per sample), JSON (one object per sample, units named) and the
// table that `list` prints. The exports carry each sample's run figures
// from `runs`, one for each sample in order; a sample without one has them
// empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/sample_runs.h"
#include "reports/saved_results.h"

namespace results {

using SampleRuns = std::vector<std::optional<gdl::SampleRun>>;

std::string SamplesCsv(const gdl::SavedResults& results, const SampleRuns& runs);
std::string SamplesJson(const std::filesystem::path& folder, const gdl::SavedResults& results,
                        const SampleRuns& runs);
std::string SamplesTable(const gdl::SavedResults& results);

}  // namespace results
