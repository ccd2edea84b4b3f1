#include "app/results/saved_results_export.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/video/cp437.h"
#include "reports/csv_writer.h"

namespace results {

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const std::string& bytes) {
  return platform::Cp437ToUtf8(bytes);
}

std::string PhiName(int phi) {
  return std::to_string(phi);
}

std::vector<std::string> CsvHeader() {
  std::vector<std::string> header = {"record",          "lab_number",   "sample_id",
                                     "project_id",      "cruise_id",    "requested_by",
                                     "operator",        "date_time",    "sample_weight_g",
                                     "coarse_weight_g", "sand_weight_g"};
  for (const int phi : gdl::GravelPhiClasses)
    header.push_back("gravel_" + PhiName(phi) + "_phi_percent");
  for (const int phi : gdl::StoredPhiClasses) header.push_back("phi_" + PhiName(phi) + "_percent");
  return header;
}

Json Number(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json ByPhi(const std::array<std::optional<double>, 5>& percent, const std::array<int, 5>& phi) {
  Json classes = Json::object();
  for (std::size_t k = 0; k < percent.size(); ++k) classes[PhiName(phi[k])] = Number(percent[k]);
  return classes;
}

// Pads the code-page bytes, so each character is one column, then converts.
std::string Column(const std::string& bytes, std::size_t width) {
  std::string cut = bytes.substr(0, width);
  cut.resize(width, ' ');
  return Utf8(cut);
}

std::string RightColumn(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string SamplesCsv(const gdl::SavedResults& results) {
  std::ostringstream out;
  gdl::CsvWriter csv(out);
  csv.Record(CsvHeader());
  for (const auto& s : results.samples) {
    std::vector<std::string> row = {std::to_string(s.record),
                                    Utf8(s.lab_number),
                                    Utf8(s.sample_id),
                                    Utf8(s.project_id),
                                    Utf8(s.cruise_id),
                                    Utf8(s.requested_by),
                                    Utf8(s.operator_name),
                                    s.date_time,
                                    gdl::CsvNumber(s.sample_weight),
                                    gdl::CsvNumber(s.coarse_weight),
                                    gdl::CsvNumber(s.sand_weight)};
    for (const auto& percent : s.gravel_percent) row.push_back(gdl::CsvNumber(percent));
    for (const auto& percent : s.phi_percent) row.push_back(gdl::CsvNumber(percent));
    csv.Record(row);
  }
  return out.str();
}

std::string SamplesJson(const std::filesystem::path& folder, const gdl::SavedResults& results) {
  Json samples = Json::array();
  for (const auto& s : results.samples)
    samples.push_back({{"record", s.record},
                       {"lab_number", Utf8(s.lab_number)},
                       {"sample_id", Utf8(s.sample_id)},
                       {"project_id", Utf8(s.project_id)},
                       {"cruise_id", Utf8(s.cruise_id)},
                       {"requested_by", Utf8(s.requested_by)},
                       {"operator", Utf8(s.operator_name)},
                       {"date_time", s.date_time},
                       {"sample_weight_g", Number(s.sample_weight)},
                       {"coarse_weight_g", Number(s.coarse_weight)},
                       {"sand_weight_g", Number(s.sand_weight)},
                       {"gravel_percent", ByPhi(s.gravel_percent, gdl::GravelPhiClasses)},
                       {"phi_percent", ByPhi(s.phi_percent, gdl::StoredPhiClasses)}});
  const Json out = {
      {"folder", folder.string()},
      {"units",
       {{"weights", "g"},
        {"gravel_percent", "percent, by gravel class in phi"},
        {"phi_percent", "percent, by whole-phi class; class 0 holds the -1 phi class as well"},
        {"date_time", "ISO 8601, the PC's local time when the sample was entered"}}},
      {"samples", samples},
      {"problems", results.problems},
      {"warnings", results.warnings}};
  // A folder name need not be UTF-8: its stray bytes become U+FFFD.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string SamplesTable(const gdl::SavedResults& results) {
  std::string table =
      "Record Lab   Sample id        Date and time       Sample g Coarse g   Sand g";
  for (const int phi : gdl::StoredPhiClasses) table += RightColumn(PhiName(phi) + " phi", 7);
  table += "\n";
  for (const auto& s : results.samples) {
    table += RightColumn(std::to_string(s.record), 6) + " " + Column(s.lab_number, 5) + " " +
             Column(s.sample_id, 16) + " " + s.date_time + " ";
    for (const auto& weight : {s.sample_weight, s.coarse_weight, s.sand_weight})
      table += RightColumn(gdl::CsvNumber(weight), 8) + " ";
    table.pop_back();
    for (const auto& percent : s.phi_percent) table += RightColumn(gdl::CsvNumber(percent), 7);
    table += "\n";
  }
  return table;
}

}  // namespace results
