// Replicate runs of one sample side by side: how far their whole-phi and
// quarter-phi classes and their Folk and Ward mean and sorting lie apart.
// A settling tube is trusted when replicates agree within about 2
// percentage points in every whole-phi class.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/phi_table.h"
#include "analysis/quarter_phi.h"

namespace analyze {

struct ReplicateRun {
  std::string file;
  std::array<double, gdl::PhiClasses> whole_phi{};  // -1 to 4 phi, as the table closes them
  std::array<double, gdl::QuarterPhiClasses> quarter_phi{};
  double folk_ward_mean = 0, folk_ward_sorting = 0;
};

// The current run's values, after AnalyzeRun gave a result.
ReplicateRun CurrentReplicate(const std::string& file);

nlohmann::ordered_json CompareJson(const std::vector<ReplicateRun>& runs);
// The same as lines of text.
std::string CompareText(const std::vector<ReplicateRun>& runs);

}  // namespace analyze
