#include "app/analyze/replicates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/grain_size_statistics.h"
#include "analysis/phi_distribution.h"
#include "analysis/replicate_agreement.h"

namespace analyze {

namespace {

using Json = nlohmann::ordered_json;

// The largest difference between any two runs: the range of their values.
template <typename Value>
double Spread(const std::vector<ReplicateRun>& runs, Value value) {
  double lowest = value(runs.front()), highest = lowest;
  for (const auto& run : runs) {
    lowest = std::min(lowest, value(run));
    highest = std::max(highest, value(run));
  }
  return highest - lowest;
}

struct Summary {
  std::array<double, gdl::PhiClasses> whole_spread{};
  std::array<double, gdl::QuarterPhiClasses> quarter_spread{};
  double max_whole = 0, max_quarter = 0, mean_spread = 0, sorting_spread = 0;
  bool agree = false;
};

Summary Summarise(const std::vector<ReplicateRun>& runs) {
  Summary s;
  for (std::size_t j = 0; j < s.whole_spread.size(); ++j) {
    // Whole-phi percentages are tenths: their differences are too.
    s.whole_spread[j] =
        std::round(Spread(runs, [j](const ReplicateRun& r) { return r.whole_phi[j]; }) * 10) / 10;
    s.max_whole = std::max(s.max_whole, s.whole_spread[j]);
  }
  for (std::size_t i = 0; i < s.quarter_spread.size(); ++i) {
    s.quarter_spread[i] = Spread(runs, [i](const ReplicateRun& r) { return r.quarter_phi[i]; });
    s.max_quarter = std::max(s.max_quarter, s.quarter_spread[i]);
  }
  s.mean_spread = Spread(runs, [](const ReplicateRun& r) { return r.folk_ward_mean; });
  s.sorting_spread = Spread(runs, [](const ReplicateRun& r) { return r.folk_ward_sorting; });
  s.agree = s.max_whole <= gdl::ReplicateAgreementLimitPp;
  return s;
}

}  // namespace

ReplicateRun CurrentReplicate(const std::string& file) {
  ReplicateRun run;
  run.file = file;
  gdl::ClosePhiTable();
  for (int j = 1; j <= gdl::PhiClasses; ++j)
    run.whole_phi[static_cast<std::size_t>(j - 1)] = std::round(gdl::PhiPercent[j] * 10.0) / 10;
  const auto quarter = gdl::ComputeQuarterPhi();
  run.quarter_phi = quarter.percent;
  std::array<double, gdl::HalfPhiClasses> half_phi{};
  for (int k = 1; k <= gdl::HalfPhiClasses; ++k)
    half_phi[static_cast<std::size_t>(k - 1)] = gdl::HalfPhiPercent[k];
  const auto statistics = gdl::ComputeGrainSizeStatistics(half_phi);
  run.folk_ward_mean = statistics.folk_ward.mean;
  run.folk_ward_sorting = statistics.folk_ward.sorting;
  return run;
}

Json CompareJson(const std::vector<ReplicateRun>& runs) {
  const Summary s = Summarise(runs);
  Json files = Json::array();
  Json folk_ward = Json::array();
  for (const auto& run : runs) {
    files.push_back(run.file);
    folk_ward.push_back(
        {{"file", run.file}, {"mean", run.folk_ward_mean}, {"sorting", run.folk_ward_sorting}});
  }
  Json whole = Json::array();
  for (std::size_t j = 0; j < s.whole_spread.size(); ++j) {
    Json percents = Json::array();
    for (const auto& run : runs) percents.push_back(run.whole_phi[j]);
    whole.push_back({{"phi", static_cast<int>(j) - 1},
                     {"percent", percents},
                     {"spread_pp", s.whole_spread[j]}});
  }
  Json quarter = Json::array();
  for (std::size_t i = 0; i < s.quarter_spread.size(); ++i) {
    Json percents = Json::array();
    for (const auto& run : runs) percents.push_back(run.quarter_phi[i]);
    quarter.push_back({{"phi", gdl::CoarsestQuarterLimit + gdl::QuarterPhiWidth * (i + 1.0)},
                       {"percent", percents},
                       {"spread_pp", s.quarter_spread[i]}});
  }
  return {{"files", files},
          {"whole_phi", whole},
          {"quarter_phi", quarter},
          {"max_whole_phi_difference_pp", s.max_whole},
          {"max_quarter_phi_difference_pp", s.max_quarter},
          {"folk_ward", folk_ward},
          {"folk_ward_mean_spread", s.mean_spread},
          {"folk_ward_sorting_spread", s.sorting_spread},
          {"agreement_limit_pp", gdl::ReplicateAgreementLimitPp},
          {"agree", s.agree}};
}

std::string CompareText(const std::vector<ReplicateRun>& runs) {
  const Summary s = Summarise(runs);
  std::string text;
  char line[160];
  for (std::size_t r = 0; r < runs.size(); ++r)
    text += "run " + std::to_string(r + 1) + ": " + runs[r].file + "\n";
  text += "PHI   ";
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::snprintf(line, sizeof line, "   run %-2zu", r + 1);
    text += line;
  }
  text += "   SPREAD\n";
  for (std::size_t j = 0; j < s.whole_spread.size(); ++j) {
    std::snprintf(line, sizeof line, "%+4d  ", static_cast<int>(j) - 1);
    text += line;
    for (const auto& run : runs) {
      std::snprintf(line, sizeof line, "%8.1f%%", run.whole_phi[j]);
      text += line;
    }
    std::snprintf(line, sizeof line, "%8.1f pp\n", s.whole_spread[j]);
    text += line;
  }
  std::snprintf(line, sizeof line,
                "largest whole-phi difference %.1f pp, quarter-phi %.2f pp\n"
                "Folk and Ward mean spread %.3f phi, sorting spread %.3f phi\n",
                s.max_whole, s.max_quarter, s.mean_spread, s.sorting_spread);
  text += line;
  text += s.agree ? "the runs agree (within 2 pp in every whole-phi class)\n"
                  : "the runs do NOT agree (more than 2 pp apart in a whole-phi class)\n";
  return text;
}

}  // namespace analyze
