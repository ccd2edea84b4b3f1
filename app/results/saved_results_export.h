// The saved samples in the forms other tools read: CSV (RFC 4180, UTF-8,
// one row per sample), JSON (one object per sample, units named) and the
// table that `list` prints.
#pragma once

#include <filesystem>
#include <string>

#include "reports/saved_results.h"

namespace results {

std::string SamplesCsv(const gdl::SavedResults& results);
std::string SamplesJson(const std::filesystem::path& folder, const gdl::SavedResults& results);
std::string SamplesTable(const gdl::SavedResults& results);

}  // namespace results
