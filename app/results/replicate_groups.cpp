/*
 * Finds the samples that were recorded more than once and measures how far their stored
 * percentages lie apart. Groups does the collecting and the arithmetic, and the table and the JSON
 * only format what it returns, so both give the same groups, spreads and verdicts.
 */
#include "app/results/replicate_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "analysis/replicate_agreement.h"
#include "platform/video/cp437.h"

namespace results {

namespace {

using Json = nlohmann::ordered_json;

struct Group {
  std::string lab_number, sample_id;
  // Points into the SavedResults given to Groups, which must outlive the group and keep its
  // samples unchanged.
  std::vector<const gdl::SavedSample*> samples;
  std::array<std::optional<double>, 5> spread{};  // none where a record has the field blank
  double max_difference = 0;
  bool agree = true;
};

std::vector<Group> Groups(const gdl::SavedResults& results) {
  // The map sorts by lab number, then sample identifier, so groups come out in that order and not
  // in the order of their records. Within a group the samples keep the order of the results.
  std::map<std::pair<std::string, std::string>, Group> by_key;
  for (const auto& sample : results.samples) {
    Group& group = by_key[{sample.lab_number, sample.sample_id}];
    group.lab_number = sample.lab_number;
    group.sample_id = sample.sample_id;
    group.samples.push_back(&sample);
  }
  std::vector<Group> groups;
  for (auto& [key, group] : by_key) {
    if (group.samples.size() < 2) continue;
    for (std::size_t k = 0; k < group.spread.size(); ++k) {
      double lowest = HUGE_VAL, highest = -HUGE_VAL;
      bool complete = true;
      for (const auto* sample : group.samples) {
        // One blank field leaves the whole class without a spread, even if the other records have
        // a value.
        if (!sample->phi_percent[k]) complete = false;
        if (!complete) break;
        lowest = std::min(lowest, *sample->phi_percent[k]);
        highest = std::max(highest, *sample->phi_percent[k]);
      }
      if (!complete) continue;
      // Stored percentages are tenths: so are their differences.
      group.spread[k] = std::round((highest - lowest) * 10) / 10;
      group.max_difference = std::max(group.max_difference, *group.spread[k]);
    }
    // The limit itself still agrees. Classes without a spread do not count here.
    group.agree = group.max_difference <= gdl::ReplicateAgreementLimitPp;
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

std::string ReplicatesTable(const gdl::SavedResults& results) {
  std::string text = "LAB    SAMPLE            RECORDS  0 PHI 1 PHI 2 PHI 3 PHI 4 PHI  AGREE\n";
  char line[200];
  for (const auto& group : Groups(results)) {
    std::string records;
    for (const auto* sample : group.samples)
      records += (records.empty() ? "" : ",") + std::to_string(sample->record);
    // Padding is done on the code-page bytes, one to a character; after the conversion a letter
    // can take several bytes and the columns would shift.
    std::snprintf(line, sizeof line, "%-6s %-17s %-8s", group.lab_number.c_str(),
                  group.sample_id.c_str(), records.c_str());
    text += platform::Cp437ToUtf8(line);
    for (const auto& spread : group.spread) {
      if (spread) {
        std::snprintf(line, sizeof line, "%6.1f", *spread);
      } else {
        std::snprintf(line, sizeof line, "%6s", "-");
      }
      text += line;
    }
    text += group.agree ? "  yes\n" : "  NO\n";
  }
  return text;
}

std::string ReplicatesJson(const std::filesystem::path& folder, const gdl::SavedResults& results) {
  Json groups = Json::array();
  for (const auto& group : Groups(results)) {
    Json records = Json::array();
    Json classes = Json::array();
    for (const auto* sample : group.samples) records.push_back(sample->record);
    for (std::size_t k = 0; k < group.spread.size(); ++k) {
      Json percents = Json::array();
      // A blank becomes null and is not dropped, so each percentage stands at the same position as
      // its record number in "records".
      for (const auto* sample : group.samples)
        percents.push_back(sample->phi_percent[k] ? Json(*sample->phi_percent[k]) : Json(nullptr));
      classes.push_back({{"phi", gdl::StoredPhiClasses[k]},
                         {"percent", percents},
                         {"spread_pp", group.spread[k] ? Json(*group.spread[k]) : Json(nullptr)}});
    }
    groups.push_back({{"lab_number", platform::Cp437ToUtf8(group.lab_number)},
                      {"sample_id", platform::Cp437ToUtf8(group.sample_id)},
                      {"records", records},
                      {"whole_phi", classes},
                      {"max_whole_phi_difference_pp", group.max_difference},
                      {"agree", group.agree}});
  }
  const Json out = {{"folder", folder.string()},
                    {"agreement_limit_pp", gdl::ReplicateAgreementLimitPp},
                    {"groups", groups}};
  // Bytes that are not UTF-8, as a folder name may hold, are replaced; the strict handler would
  // throw.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace results
