// The saved samples in the forms other tools read: CSV (RFC 4180, UTF-8,
// one row per sample), JSON (one object per sample, units named) and the
// table that `list` prints. The exports carry each sample's run figures
// from `runs`, one for each sample in order; a sample without one has them
// empty.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/sample_runs.h"
#include "reports/saved_results.h"

namespace results {

using SampleRuns = std::vector<std::optional<gdl::SampleRun>>;

std::string SamplesCsv(const gdl::SavedResults& results, const SampleRuns& runs);
// The JSON document, handed to `out` in pieces of some 64 KB.
void SamplesJson(const std::filesystem::path& folder, const gdl::SavedResults& results,
                 const SampleRuns& runs, const std::function<void(std::string_view)>& out);
std::string SamplesTable(const gdl::SavedResults& results);

}  // namespace results
