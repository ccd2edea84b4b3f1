// A saved sample's run figures in the exports and the database: the same
// quarter-phi classes, quarter-phi statistics and quality flags as
// gdl-analyze FILE --json gives for its raw-data file, for a clean run and
// for runs made to raise flags; and none, rather than made-up ones, for a
// sample whose run record or raw data is gone.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "control/tests/scenario_session.h"
#include "database/results_import.h"
#include "database/tests/backends.h"
#include "database/tests/saved_folder.h"
#include "reports/sample_runs.h"

namespace database::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The standard output of a command, and its exit status.
std::pair<int, std::string> Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WEXITSTATUS(status), out};
}

// "quarter_phi_minus1_25_percent" for -1.25, "quarter_phi_4_00_percent" for 4.
std::string QuarterColumn(double phi) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.2f", std::fabs(phi));
  std::string name = digits;
  name[name.find('.')] = '_';
  return "quarter_phi_" + std::string(phi < 0 ? "minus" : "") + name + "_percent";
}

// Each quarter-phi statistics column and where gdl-analyze has its value.
const std::pair<const char*, const char*> kStatistics[] = {
    {"quarter_mean_phi", "/folk_ward/mean"},
    {"quarter_sorting_phi", "/folk_ward/sorting"},
    {"quarter_skewness", "/folk_ward/skewness"},
    {"quarter_kurtosis", "/folk_ward/kurtosis"},
    {"quarter_mean_class", "/folk_ward/mean_class"},
    {"quarter_sorting_class", "/folk_ward/sorting_class"},
    {"quarter_skewness_class", "/folk_ward/skewness_class"},
    {"quarter_kurtosis_class", "/folk_ward/kurtosis_class"},
    {"quarter_moment_mean_phi", "/moments/mean"},
    {"quarter_moment_sorting_phi", "/moments/sorting"},
    {"quarter_moment_skewness", "/moments/skewness"},
    {"quarter_moment_kurtosis", "/moments/kurtosis"},
    {"quarter_phi5", "/percentiles_phi/5"},
    {"quarter_phi10", "/percentiles_phi/10"},
    {"quarter_phi16", "/percentiles_phi/16"},
    {"quarter_phi25", "/percentiles_phi/25"},
    {"quarter_phi50", "/percentiles_phi/50"},
    {"quarter_phi75", "/percentiles_phi/75"},
    {"quarter_phi84", "/percentiles_phi/84"},
    {"quarter_phi90", "/percentiles_phi/90"},
    {"quarter_phi95", "/percentiles_phi/95"},
    {"quarter_d10_um", "/d_um/10"},
    {"quarter_d50_um", "/d_um/50"},
    {"quarter_d90_um", "/d_um/90"},
    {"quarter_remainder_percent", "/remainder_percent"},
};
const char* const kQuality[] = {"ended_by",       "baseline_drift_percent",
                                "clipped_points", "replaced_points",
                                "noise_counts",   "mass_balance_percent"};

// The run's columns and the values gdl-analyze gives them.
std::vector<std::pair<std::string, Json>> ExpectedColumns(const Json& analysis) {
  std::vector<std::pair<std::string, Json>> columns = {{"raw_file", "RawDat1.dat"}};
  for (const Json& quarter : analysis.at("quarter_phi"))
    columns.emplace_back(QuarterColumn(quarter.at("phi")), quarter.at("percent"));
  const Json& statistics = analysis.at("statistics_quarter_phi");
  for (const auto& [column, pointer] : kStatistics)
    columns.emplace_back(column, statistics.at(Json::json_pointer(pointer)));
  columns.emplace_back("quarter_tail_assumed", statistics.at("tail_assumed").get<bool>() ? 1 : 0);
  const Json& quality = analysis.at("quality");
  for (const char* figure : kQuality) columns.emplace_back(figure, quality.at(figure));
  std::string flags;
  for (const Json& flag : quality.at("flags"))
    flags += (flags.empty() ? "" : " ") + flag.get<std::string>();
  columns.emplace_back("quality_flags", flags);
  return columns;
}

void ExpectSame(const Json& actual, const Json& expected, const std::string& column) {
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>();
    const double e = expected.get<double>();
    EXPECT_NEAR(a, e, 1e-12 * std::max(1.0, std::fabs(e))) << column;
  } else {
    EXPECT_EQ(actual, expected) << column;
  }
}

Json JsonOf(const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return nullptr;
}

class SampleRunFiguresTest : public BackendTest {
 protected:
  // The scenario's run taken as the program takes it, `keys` coming during
  // the run, then saved with PRINT & SAVE from the options menu.
  void TakeAndSave(const std::string& scenario, const std::string& keys) {
    session_.Take(scenario, keys, "key 2\nwait 5\nuntil Select the action\n");
    ASSERT_TRUE(fs::exists(saved() / "RawDat1.json")) << scenario << ": the run was not saved";
  }

  const fs::path& saved() const { return session_.folder(); }

  Json Analysis() const {
    const auto [status, out] = Output(std::string(GDL_ANALYZE_COMMAND) + " " +
                                      (saved() / "RawDat1.dat").string() + " --json");
    EXPECT_EQ(status, 0);
    return Json::parse(out);
  }

  // The saved sample as the JSON export gives it.
  Json Exported() const {
    const auto [status, out] =
        Output(std::string(GDL_RESULTS_COMMAND) + " " + saved().string() + " export --json -");
    EXPECT_EQ(status, 0);
    return Json::parse(out).at("samples").at(0);
  }

  // The saved sample's row of the database, imported anew, by column.
  Json Imported(const std::vector<std::pair<std::string, Json>>& columns) {
    auto database = Open(url());
    ImportResults(*database, {"tube-1", saved()}, ReadFolder(saved()));
    std::string names;
    for (const auto& column : columns) names += (names.empty() ? "" : ", ") + column.first;
    const auto rows = database->Query("SELECT " + names + " FROM samples ORDER BY id DESC");
    Json row = Json::object();
    for (std::size_t k = 0; k < columns.size(); ++k)
      row[columns[k].first] = JsonOf(rows.at(0).at(k));
    return row;
  }

  gdl::testing::ScenarioSession session_;
};

TEST_P(SampleRunFiguresTest, ExportAndDatabaseCarryWhatGdlAnalyzeGives) {
  struct Case {
    const char* scenario;
    const char* keys;
    const char* flags;
  };
  const Case cases[] = {
      {"clean", "", ""},
      {"clean", "until Waiting for sample\nwait 70\nkey Esc\n", "not_returned drift spikes"},
      {"drift", "", "not_returned drift spikes"},
      {"full_scale", "", "clipped"},
      {"spikes", "", "spikes"},
      {"low_signal", "", "low_signal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scenario) + (*c.keys ? " with Esc" : ""));
    TakeAndSave(c.scenario, c.keys);
    const auto expected = ExpectedColumns(Analysis());
    ASSERT_EQ(expected.size(), 1 + 22 + 26 + 7u);
    EXPECT_EQ(expected.back().second, c.flags);
    const Json exported = Exported();
    const Json imported = Imported(expected);
    for (const auto& [column, value] : expected) {
      ExpectSame(exported.at(column), value, "export " + column);
      ExpectSame(imported.at(column), value, "database " + column);
    }
  }
}

// Without its record the run's delay factor and its figures before the
// scaling are unknown; without its raw data there is no run at all. Either
// way the sample is exported and imported whole, its run's columns empty.
TEST_P(SampleRunFiguresTest, ASampleWithoutItsRecordOrRawDataHasNoRunFigures) {
  for (const char* removed : {"RawDat1.json", "RawDat1.dat"}) {
    SCOPED_TRACE(removed);
    TakeAndSave("clean", "");
    const auto columns = ExpectedColumns(Analysis());
    fs::remove(saved() / removed);
    const Json exported = Exported();
    EXPECT_EQ(exported.at("lab_number"), "AB123");
    const Json imported = Imported(columns);
    for (const auto& [column, value] : columns) {
      EXPECT_TRUE(exported.at(column).is_null()) << "export " << column;
      EXPECT_TRUE(imported.at(column).is_null()) << "database " << column;
    }
    const auto [status, csv] =
        Output(std::string(GDL_RESULTS_COMMAND) + " " + saved().string() + " export --csv -");
    EXPECT_EQ(status, 0);
    // The record's columns, then the run's empty ones.
    EXPECT_NE(csv.find(",AB123,S1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(std::string(columns.size(), ',') + "\r\n"), std::string::npos) << csv;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SampleRunFiguresTest, kBuiltBackends, BackendName);

// Replicates of one sample saved one after the other each get their own run
// from the ring, the newest run the newest record, whichever file it is in;
// the sample whose run the ring no longer holds gets none.
TEST(SampleRuns, ReplicatesEachGetTheirOwnRun) {
  SavedFolder folder;
  SampleToSave sample;
  const char* const times[] = {"09:00:00", "10:00:00", "11:00:00", "12:00:00"};
  for (std::size_t k = 0; k < std::size(times); ++k) {
    sample.time = times[k];
    folder.Save(sample, SettlingRun(1200, 150 + 50 * static_cast<double>(k)));
  }
  const FolderContents contents = ReadFolder(folder.path());
  const auto runs = gdl::SampleRuns(contents.saved, contents.ring);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_FALSE(runs[0]);
  // The fourth save went round the ring into RawDat1.dat again.
  const char* const files[] = {"RawDat2.dat", "RawDat3.dat", "RawDat1.dat"};
  for (std::size_t k = 0; k < std::size(files); ++k) {
    ASSERT_TRUE(runs[k + 1]) << k;
    EXPECT_EQ(runs[k + 1]->raw_file, files[k]);
    ASSERT_TRUE(runs[k + 1]->figures);
  }
  // Slower runs are finer.
  EXPECT_LT(runs[1]->figures->quarter_statistics.folk_ward.mean,
            runs[3]->figures->quarter_statistics.folk_ward.mean);
}

}  // namespace
}  // namespace database::testing
