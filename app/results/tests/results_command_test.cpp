// gdl-results on a folder of samples the program saved: the exports read
// back with a CSV parser and a JSON parser, field for field against the
// records' bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/testing/command_run.h"
#include "platform/video/cp437.h"
#include "reports/result_files.h"
#include "reports/tests/csv_table.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

using platform::testing::CommandResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A record's field as the export must give it: its bytes trimmed, in UTF-8.
std::string Text(const std::string& record, std::size_t offset, std::size_t width) {
  std::string field = record.substr(offset, width);
  field.erase(0, field.find_first_not_of(' '));
  field.erase(field.find_last_not_of(' ') + 1);
  return platform::Cp437ToUtf8(field);
}

struct NumberField {
  const char* csv_column;
  std::size_t offset, width;
};

constexpr NumberField kNumbers[] = {
    {"sample_weight_g", 110, 7},       {"coarse_weight_g", 117, 7},
    {"sand_weight_g", 124, 7},         {"gravel_-5_phi_percent", 131, 5},
    {"gravel_-4_phi_percent", 136, 5}, {"gravel_-3_phi_percent", 141, 5},
    {"gravel_-2_phi_percent", 146, 5}, {"gravel_-1_phi_percent", 151, 5},
    {"phi_0_percent", 156, 5},         {"phi_1_percent", 161, 5},
    {"phi_2_percent", 166, 5},         {"phi_3_percent", 171, 5},
    {"phi_4_percent", 176, 5},
};

struct TextField {
  const char* column;
  std::size_t offset, width;
};

constexpr TextField kTexts[] = {
    {"lab_number", 6, 5},  {"sample_id", 14, 16},    {"project_id", 30, 16},
    {"cruise_id", 46, 16}, {"requested_by", 62, 16}, {"operator", 78, 16},
};

// Four samples saved by the program: the known one with gravel; the bare
// one, whose coarse weight a test blanks; one whose texts fill their fields
// and hold commas, quotes and a code-page 437 letter; and one more.
class ResultsCommandTest : public SavedSamplesTest {
 protected:
  ResultsCommandTest() {
    UseKnownSample();
    SampleInfo.LabDigits = "124";
    SampleInfo.SampleId = "A,B \"C\" 16 chars";
    SampleInfo.ProjectId = "SHELF, SANDS ;x,";
    SampleInfo.OperatorName = "J. M\x81ller-Str\x94m, PhD";
    SetStamp("23:59:59", "01-09-2001");
    SaveResults();

    UseKnownSample();
    SampleInfo.LabDigits = "125";
    SaveResults();
  }

  CommandResult Run(const std::string& arguments) const {
    return platform::testing::RunFromFolder(host_.folder(),
                                            "'" GDL_RESULTS_COMMAND "' " + arguments);
  }

  std::string Record(long number) const {
    return FileText("GDL.DAT").substr(static_cast<std::size_t>(number - 1) * DataRecordLength,
                                      DataRecordLength);
  }

  // Every column of a CSV row against the bytes of its record.
  void ExpectRowMatches(const std::vector<std::string>& header, const std::vector<std::string>& row,
                        long number) const {
    SCOPED_TRACE("record " + std::to_string(number));
    ASSERT_EQ(row.size(), header.size());
    auto column = [&](const std::string& name) {
      const auto at = std::find(header.begin(), header.end(), name);
      EXPECT_NE(at, header.end()) << name;
      return row.at(static_cast<std::size_t>(at - header.begin()));
    };
    const std::string record = Record(number);
    EXPECT_EQ(column("record"), std::to_string(number));
    for (const auto& text : kTexts)
      EXPECT_EQ(column(text.column), Text(record, text.offset, text.width)) << text.column;
    for (const auto& number_field : kNumbers) {
      const std::string stored = Text(record, number_field.offset, number_field.width);
      const std::string exported = column(number_field.csv_column);
      if (stored.empty()) {
        EXPECT_EQ(exported, "") << number_field.csv_column;
      } else {
        EXPECT_EQ(std::stod(exported), std::stod(stored)) << number_field.csv_column;
      }
    }
  }
};

TEST_F(ResultsCommandTest, CsvExportMatchesTheRecords) {
  DamageRecord(2, 117, "       ");  // a blank coarse weight
  const auto result = Run(". export --csv -");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const auto rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 5u);
  const auto& header = rows[0];
  for (long number = 1; number <= 4; ++number)
    ExpectRowMatches(header, rows[static_cast<std::size_t>(number)], number);
  EXPECT_EQ(rows[1][7], "2000-03-05T14:05:09");
  EXPECT_EQ(rows[2][7], "1999-12-01T09:00:00");
  EXPECT_EQ(rows[3][1], "AB124");
  EXPECT_EQ(rows[3][2], "A,B \"C\" 16 chars");
  EXPECT_EQ(rows[3][6], "J. Müller-Ström,");  // cut at 16 characters as stored
  EXPECT_EQ(rows[2][9], "");                  // the blank coarse weight
}

TEST_F(ResultsCommandTest, JsonExportMatchesTheRecords) {
  const auto result = Run(". export --json -");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["units"]["weights"], "g");
  ASSERT_EQ(json["samples"].size(), 4u);
  for (long number = 1; number <= 4; ++number) {
    SCOPED_TRACE(number);
    const auto& sample = json["samples"][static_cast<std::size_t>(number - 1)];
    const std::string record = Record(number);
    EXPECT_EQ(sample["record"], number);
    for (const auto& text : kTexts)
      EXPECT_EQ(sample[text.column], Text(record, text.offset, text.width)) << text.column;
    EXPECT_EQ(sample["sample_weight_g"].get<double>(), std::stod(Text(record, 110, 7)));
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(sample["gravel_percent"][std::to_string(-5 + k)].get<double>(),
                std::stod(Text(record, 131 + 5 * static_cast<std::size_t>(k), 5)));
      EXPECT_EQ(sample["phi_percent"][std::to_string(k)].get<double>(),
                std::stod(Text(record, 156 + 5 * static_cast<std::size_t>(k), 5)));
    }
  }
  EXPECT_EQ(json["samples"][2]["date_time"], "2001-01-09T23:59:59");
  EXPECT_TRUE(json["problems"].empty());
}

TEST_F(ResultsCommandTest, ExportToAFileGivesTheSameBytes) {
  const auto to_stdout = Run(". export --json -");
  const auto to_file = Run(". export --json samples.json");
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(FileText("samples.json"), to_stdout.out);
}

// A damaged record in the middle is reported with its number and what is
// wrong; the others come out, and the status says some were skipped.
TEST_F(ResultsCommandTest, ADamagedRecordIsReportedAndSkipped) {
  DamageRecord(2, 94, "13452000");
  for (const char* format : {"--csv", "--json"}) {
    SCOPED_TRACE(format);
    const auto result = Run(std::string(". export ") + format + " -");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("GDL.DAT record 2: date \"13452000\""));
    std::vector<long> exported;
    if (std::string(format) == "--csv") {
      const auto rows = ParseCsv(result.out);
      for (std::size_t i = 1; i < rows.size(); ++i) exported.push_back(std::stol(rows[i][0]));
    } else {
      const auto json = nlohmann::json::parse(result.out);
      for (const auto& sample : json["samples"]) exported.push_back(sample["record"]);
      EXPECT_EQ(json["problems"].size(), 1u);
    }
    EXPECT_THAT(exported, ElementsAre(1, 3, 4));
  }
}

TEST_F(ResultsCommandTest, ListShowsOneLinePerSample) {
  const auto result = Run(". list");
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_THAT(lines[0], HasSubstr("Sample g"));
  EXPECT_THAT(lines[1], HasSubstr("AB123 CORE 7 12-14CM"));
  EXPECT_THAT(lines[1], HasSubstr("2000-03-05T14:05:09     25.5    12.34      0.5     30"));
  EXPECT_THAT(lines[2], HasSubstr("CD7"));
}

TEST_F(ResultsCommandTest, UncommittedRecordIsWarnedAboutNotExported) {
  // What a save interrupted before its count leaves: a record beyond it.
  std::string index = FileText("GDL.NDX");
  index.replace(0, 5, " 3   ");
  host_.WriteFile("GDL.NDX", index);
  const auto result = Run(". export --csv -");
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.err, HasSubstr("warning: GDL.DAT record 4: beyond the count of 3"));
  EXPECT_EQ(ParseCsv(result.out).size(), 4u);
}

TEST_F(ResultsCommandTest, CheckAndRepair) {
  auto result = Run(". check");
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, HasSubstr("agree"));

  std::string index = FileText("GDL.NDX");
  index.replace(0, 5, " 1   ");
  host_.WriteFile("GDL.NDX", index);
  result = Run(". check");
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.out, HasSubstr("GDL.NDX counts 1 sample"));

  result = Run(". check --repair");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("now counts 4 samples"));
  EXPECT_EQ(Run(". check").status, 0);
  EXPECT_EQ(Run(". export --csv -").status, 0);
}

TEST_F(ResultsCommandTest, NothingReadableOrABadOptionExitsWithTwo) {
  const struct {
    const char* name;
    std::string arguments;
  } cases[] = {
      {"no subcommand", "."},
      {"export without a format", ". export"},
      {"both formats", ". export --csv - --json -"},
      {"no such folder", "missing list"},
      {"a folder without results", "empty list"},
      {"an export over the data it reads", ". export --csv GDL.DAT"},
  };
  std::filesystem::create_directory(host_.folder() / "empty");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
  }
  EXPECT_EQ(FileText("GDL.DAT").size(), 4 * DataRecordLength);
}

}  // namespace
}  // namespace gdl::testing

namespace gdl::testing {
namespace {

// Replicates: AB201 S1 twice within 2 points, AB202 S2 twice 3 points
// apart in the 2 phi class, and AB203 once.
class ReplicatesCommandTest : public ReportsTest {
 protected:
  void Save(const char* digits, const char* sample, std::array<Single, 7> percents) {
    UseKnownSample();
    SampleInfo.LabDigits = digits;
    SampleInfo.SampleId = sample;
    PhiPercent = percents;
    SaveResults();
  }
  ReplicatesCommandTest() {
    Save("201", "S1", {0, 0, 10, 20, 30, 25, 15});
    Save("202", "S2", {0, 0, 10, 20, 30, 25, 15});
    Save("201", "S1", {0, 0, 11, 19, 32, 23, 15});
    Save("202", "S2", {0, 0, 10, 20, 33, 22, 15});
    Save("203", "S3", {0, 0, 10, 20, 30, 25, 15});
  }
  CommandResult Run(const std::string& arguments) const {
    return platform::testing::RunFromFolder(host_.folder(),
                                            "'" GDL_RESULTS_COMMAND "' " + arguments);
  }
};

TEST_F(ReplicatesCommandTest, GroupsBySampleAndTellsWhetherTheyAgree) {
  const auto result = Run(". replicates --json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["agreement_limit_pp"], 2);
  ASSERT_EQ(json["groups"].size(), 2u);
  const auto& agreeing = json["groups"][0];
  EXPECT_EQ(agreeing["lab_number"], "AB201");
  EXPECT_EQ(agreeing["records"], nlohmann::json::array({1, 3}));
  EXPECT_EQ(agreeing["max_whole_phi_difference_pp"], 2.0);
  EXPECT_TRUE(agreeing["agree"]);
  const auto& apart = json["groups"][1];
  EXPECT_EQ(apart["lab_number"], "AB202");
  EXPECT_EQ(apart["whole_phi"][2]["phi"], 2);
  EXPECT_EQ(apart["whole_phi"][2]["spread_pp"], 3.0);
  EXPECT_FALSE(apart["agree"]);

  const auto table = Run(". replicates");
  EXPECT_THAT(table.out,
              HasSubstr("AB201  S1                1,3        1.0   1.0   2.0   2.0   0.0  yes"));
  EXPECT_THAT(table.out,
              HasSubstr("AB202  S2                2,4        0.0   0.0   3.0   3.0   0.0  NO"));
}

}  // namespace
}  // namespace gdl::testing
