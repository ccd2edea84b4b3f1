// The saved samples grouped as replicates: records of the same lab number
// and sample identifier, the spread of their stored whole-phi percentages
// and whether they agree. GDL.DAT keeps the whole-phi classes 0 (with -1
// merged) to 4 only, so that is what is compared.
#pragma once

#include <filesystem>
#include <string>

#include "reports/saved_results.h"

namespace results {

// A line per group of two records or more, with their spreads.
std::string ReplicatesTable(const gdl::SavedResults& results);
// The same as JSON: {"folder", "agreement_limit_pp", "groups": [...]}.
std::string ReplicatesJson(const std::filesystem::path& folder, const gdl::SavedResults& results);

}  // namespace results
