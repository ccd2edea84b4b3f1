// gdl-analyze on a raw-data file prints exactly what the program's routines
// give for the same run.
#include <fstream>

#include <nlohmann/json.hpp>

#include "analysis/grain_size_statistics.h"
#include "analysis/noise_filter.h"
#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "analysis/tests/analysis_test_support.h"
#include "platform/testing/command_run.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"
#include "reports/run_record.h"
#include "reports/tests/csv_table.h"

namespace gdl::testing {
namespace {

using platform::testing::CommandResult;

class AnalyzeCommandTest : public AnalysisTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
    return folder_.path() / name;
  }

  // Runs the command in the temporary folder.
  CommandResult Run(const std::string& arguments) const {
    return platform::testing::RunFromFolder(folder_.path(),
                                            "'" GDL_ANALYZE_COMMAND "' " + arguments);
  }

  // The raw-data file the program writes for a run: free-format numbers,
  // CR LF line ends.
  static std::string RawFile(const std::vector<Integer>& counts) {
    std::string file =
        FreeFormat(static_cast<Integer>(counts.size())) + "\r\nAB\r\n123\r\nCORE 7\r\n";
    for (const Integer count : counts) file += FreeFormat(count) + "\r\n";
    return file;
  }

  // What the program's routines show and print for the run, in the
  // program's order.
  std::string RoutinesOutput(const std::vector<Integer>& counts, int delay, int passes) {
    LoadRun(counts);
    SampleInfo.DelayFactor = static_cast<Single>(delay);
    ComputeClassBoundaries();
    display_.lines.clear();
    printer_.Clear();
    if (ScaleRun() && ComputePhi()) {
      bool result = true;
      for (int pass = 0; pass < passes && result; ++pass) {
        FilterRun();
        result = ComputePhi();
      }
      if (result) PrintPhiTable();
    }
    return display_.Text() + printer_.Bytes();
  }
};

// A settling run: the wait's readings, a rise, a fall to the baseline, a
// spike below the baseline and some noise.
std::vector<Integer> SettlingRun() {
  std::vector<Integer> counts;
  for (int i = 1; i <= 2400; ++i) {
    Extended level = 180;
    if (i >= 10 && i < 2200) level += 3000 * std::exp(-(i - 10) / 350.0L);
    counts.push_back(RoundToInteger(level + (i * 37) % 5 - 2));
  }
  counts[700] = 15;
  return counts;
}

struct CommandCase {
  const char* name;
  std::vector<Integer> counts;
  int delay;
  int passes;
  int status;
};

TEST_F(AnalyzeCommandTest, PrintsWhatTheRoutinesGive) {
  const std::vector<CommandCase> cases = {
      {"a settling run", SettlingRun(), 10, 0, 0},
      {"another delay, filtered twice", SettlingRun(), 4, 2, 0},
      {"a flat run gives no result", Repeated(1500, 240), 10, 0, 1},
      {"a run too short for its boundaries", Joined({Repeated(10, 100), {900}, Repeated(60, 100)}),
       10, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("RawDat2.dat", RawFile(c.counts));
    const std::string expected = RoutinesOutput(c.counts, c.delay, c.passes);

    const auto result = Run("RawDat2.dat --delay " + std::to_string(c.delay) + " --filter " +
                            std::to_string(c.passes));

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
  }
  // The table as the printer gets it, and no PHIDUMMY left in the folder.
  EXPECT_NE(RoutinesOutput(SettlingRun(), 10, 0).find("\r\nNew 0 Phi = "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "PHIDUMMY"));
}

TEST_F(AnalyzeCommandTest, DefaultsAreDelayTenAndNoFilter) {
  Write("RawDat1.dat", RawFile(SettlingRun()));
  EXPECT_EQ(Run("RawDat1.dat").out, RoutinesOutput(SettlingRun(), 10, 0));
}

struct RefusedCase {
  const char* name;
  std::string arguments;
  std::string bytes;  // of bad.dat
  std::string message;
};

TEST_F(AnalyzeCommandTest, DamagedFilesAndBadOptionsExitWithStatusTwo) {
  const std::vector<RefusedCase> cases = {
      {"count above 4850", "bad.dat", " 4900 \r\nAB\r\n1\r\nS\r\n",
       "gdl-analyze: bad.dat is not a valid raw-data file: line 1: the point count is outside 0 "
       "to 4850\n"},
      {"count not matching the lines", "bad.dat", " 20 \r\nAB\r\n1\r\nS\r\n 5 \r\n",
       "gdl-analyze: bad.dat is not a valid raw-data file: the file ends at line 5, before the 20 "
       "counts that line 1 announces\n"},
      {"text for a count", "bad.dat", " 1 \r\nAB\r\n1\r\nS\r\nfive\r\n",
       "gdl-analyze: bad.dat is not a valid raw-data file: line 5: the count is not a number\n"},
      {"missing file", "missing.dat", "", "gdl-analyze: cannot read missing.dat\n"},
      {"negative delay", "bad.dat --delay -3", " 0 \r\nAB\r\n1\r\nS\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.dat", c.bytes);
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    if (!c.message.empty()) {
      EXPECT_EQ(result.err, c.message);
    } else {
      EXPECT_NE(result.err, "");
    }
  }
}

// The JSON holds the values the program's routines leave for the same run,
// and the statistics of their half-phi percentages.
TEST_F(AnalyzeCommandTest, JsonGivesTheWholeAnalysis) {
  Write("RawDat2.dat", RawFile(SettlingRun()));
  const auto result = Run("RawDat2.dat --delay 4 --filter 1 --json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);

  RoutinesOutput(SettlingRun(), 4, 1);
  const Single new_zero_phi = PhiPercent[2];
  ClosePhiTable();
  EXPECT_EQ(json["points"], 2400);
  EXPECT_EQ(json["lab_number"], "AB123");
  EXPECT_EQ(json["sample_id"], "CORE 7");
  EXPECT_EQ(json["scaling"]["run_min"], RunMin);
  EXPECT_EQ(json["scaling"]["run_max"], RunMax);
  EXPECT_EQ(json["scaling"]["baseline"].get<float>(), Baseline);
  ASSERT_EQ(json["half_phi"].size(), 12u);
  std::array<double, HalfPhiClasses> half_phi{};
  for (int k = 1; k <= 12; ++k) {
    const auto& row = json["half_phi"][k - 1];
    EXPECT_EQ(row["phi"], -2 + 0.5 * k);
    EXPECT_EQ(row["value"].get<float>(), BoundaryCounts[k]);
    EXPECT_EQ(row["percent"].get<float>(), HalfPhiPercent[k]);
    EXPECT_EQ(json["class_boundaries"][k - 1]["time_s"].get<float>(), ClassBoundary[k]);
    half_phi[static_cast<std::size_t>(k - 1)] = HalfPhiPercent[k];
  }
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(json["whole_phi"][j - 1]["phi"], j - 2);
    EXPECT_EQ(json["whole_phi"][j - 1]["percent"].get<float>(), PhiPercent[j]);
  }
  EXPECT_EQ(json["new_0_phi_percent"].get<float>(), new_zero_phi);
  EXPECT_EQ(json["total_percent"].get<float>(), PhiTotal);

  const auto expected = ComputeGrainSizeStatistics(half_phi);
  const auto& statistics = json["statistics"];
  for (std::size_t i = 0; i < PercentileLevels.size(); ++i)
    EXPECT_EQ(statistics["percentiles_phi"][std::to_string(PercentileLevels[i])],
              expected.percentile_phi[i]);
  EXPECT_EQ(statistics["folk_ward"]["sorting"], expected.folk_ward.sorting);
  EXPECT_EQ(statistics["folk_ward"]["sorting_class"], expected.folk_ward.sorting_class);
  EXPECT_EQ(statistics["moments"]["mean"], expected.moments.mean);
  EXPECT_EQ(statistics["d_um"]["50"], expected.diameter_um[1]);
  EXPECT_EQ(statistics["tail_assumed"], expected.tail_assumed());
  EXPECT_EQ(statistics["tail_percentiles"].size(), expected.tail_percentiles.size());
}

// The note of the closing adjustment, as the printed table gives it.
TEST_F(AnalyzeCommandTest, JsonNamesTheChangedClass) {
  Write("RawDat2.dat", RawFile(SettlingRun()));
  const auto json = nlohmann::json::parse(Run("RawDat2.dat --json").out);
  const std::string table = RoutinesOutput(SettlingRun(), 10, 0);
  ASSERT_NE(PhiTotal, 100) << "the run's classes add up to 100.1";
  const std::string note = " Changed" + FreeFormat(static_cast<Integer>(ChangedClass - 2)) +
                           " Phi from" + FreeFormat(ChangedFrom) + "% to " +
                           FreeFormat(PhiPercent[ChangedClass]) + " %";
  EXPECT_NE(table.find(note), std::string::npos);
  EXPECT_EQ(json["change"]["phi"], ChangedClass - 2);
  EXPECT_EQ(json["change"]["from_percent"].get<float>(), ChangedFrom);
  EXPECT_EQ(json["change"]["to_percent"].get<float>(), PhiPercent[ChangedClass]);
}

TEST_F(AnalyzeCommandTest, JsonOfARunWithoutAResultGivesTheReason) {
  const struct {
    const char* name;
    std::vector<Integer> counts;
    const char* reason;
  } cases[] = {
      {"flat", Repeated(1500, 240), "All counts of the run are equal"},
      {"too short", Repeated(5, 240), "The run is too short"},
      {"no drop at the boundaries", Joined({Repeated(10, 100), {900}, Repeated(60, 100)}),
       "does not fall between its class boundaries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("RawDat3.dat", RawFile(c.counts));
    const auto result = Run("RawDat3.dat --json");
    EXPECT_EQ(result.status, 1);
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_TRUE(json.contains("result"));
    EXPECT_TRUE(json["result"].is_null());
    EXPECT_NE(json["reason"].get<std::string>().find(c.reason), std::string::npos)
        << json["reason"];
    EXPECT_FALSE(json.contains("statistics"));
  }
}

// time_s is the class tables' nominal time, elapsed_s the PC timer's.
TEST_F(AnalyzeCommandTest, CsvGivesEachPointWithItsTimeInBothUnits) {
  const auto counts = SettlingRun();
  Write("RawDat1.dat", RawFile(counts));
  for (const int delay : {10, 4}) {
    SCOPED_TRACE(delay);
    const auto result = Run("RawDat1.dat --csv --delay " + std::to_string(delay));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = ParseCsv(result.out);
    ASSERT_EQ(rows.size(), counts.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"point", "time_s", "elapsed_s", "count"}));
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const auto& row = rows[i + 1];
      ASSERT_EQ(row.size(), 4u);
      const long point = static_cast<long>(i) + 1;
      EXPECT_EQ(row[0], std::to_string(point));
      EXPECT_DOUBLE_EQ(std::stod(row[1]), (point - delay) * 0.05);
      EXPECT_DOUBLE_EQ(std::stod(row[2]), point * 65536.0 / 1193180.0);
      EXPECT_EQ(row[3], std::to_string(counts[i]));
    }
  }
  // The boundary's point stands for a time just below the boundary time.
  SampleInfo.DelayFactor = 10;
  ComputeClassBoundaries();
  const auto rows = ParseCsv(Run("RawDat1.dat --csv").out);
  for (int k = 1; k <= 10; ++k) {
    const double time = std::stod(rows[static_cast<std::size_t>(BoundaryPoint(k))][1]);
    EXPECT_LE(time, ClassBoundary[k]);
    EXPECT_GT(time, ClassBoundary[k] - 0.1);
  }
}

// A run saved with delay 3: the sample's lab number and id, its percentages
// in GDL.DAT as the save leaves them, and the run as the ring holds it.
class SavedRunTest : public AnalyzeCommandTest {
 protected:
  static constexpr int SavedDelay = 3;

  void SaveRun(bool with_record) {
    const auto counts = SettlingRun();
    RoutinesOutput(counts, SavedDelay, 0);
    SampleInfo.LabLetters = "AB";
    SampleInfo.LabDigits = "123";
    SampleInfo.SampleId = "CORE 7";
    DateStamp = {"10:20:30", "03-15-2000", "10", "20", "30", 3, "15", "2000"};
    SaveResults();
    Write("RawDat1.dat", RawFile(counts));
    if (with_record)
      Write("RawDat1.json",
            RunRecordText(CurrentRunRecord("RawDat1.dat", RawFile(counts), LastPoint)));
  }
};

TEST_F(SavedRunTest, RunRecordGivesTheDelayTheRunWasSavedWith) {
  SaveRun(true);
  const auto result = Run("RawDat1.dat");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, RoutinesOutput(SettlingRun(), SavedDelay, 0));
  EXPECT_EQ(result.err, "");
  const auto json = nlohmann::json::parse(Run("RawDat1.dat --json").out);
  EXPECT_EQ(json["delay_factor"], SavedDelay);
  EXPECT_EQ(json["delay_from"], "run record");
  // The option still has the last word.
  EXPECT_EQ(Run("RawDat1.dat --delay 10").out, RoutinesOutput(SettlingRun(), 10, 0));
}

TEST_F(SavedRunTest, WithoutARecordTheDelayThatReproducesGdlDatIsTakenWithANote) {
  SaveRun(false);
  const auto result = Run("RawDat1.dat");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, RoutinesOutput(SettlingRun(), SavedDelay, 0));
  EXPECT_EQ(result.err,
            "gdl-analyze: note: no run record: delay factor 3 reproduces the percentages of "
            "GDL.DAT record 1\n");
}

TEST_F(SavedRunTest, RecordOfAnotherRunOrNoMatchFallsBackToTenWithAWarning) {
  SaveRun(true);
  // The ring file now holds another run than its record describes.
  auto other = SettlingRun();
  other[100] = static_cast<Integer>(other[100] + 1);
  Write("RawDat1.dat", RawFile(other));
  std::filesystem::remove(folder_.path() / "GDL.DAT");
  const auto result = Run("RawDat1.dat");
  EXPECT_EQ(result.out, RoutinesOutput(other, 10, 0));
  EXPECT_NE(result.err.find("warning: RawDat1.json is not used: it belongs to another run"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("warning: no run record, and no GDL.DAT record of this sample that "
                            "one delay factor from 0 to 100 reproduces: delay factor 10 assumed"),
            std::string::npos)
      << result.err;
}

// The quarter-phi classes nest in the half-phi ones, their statistics have
// the same keys, and a correction to the reference temperature changes nothing.
TEST_F(AnalyzeCommandTest, JsonAddsQuarterPhiQualityAndTemperatureCorrection) {
  Write("RawDat2.dat", RawFile(SettlingRun()));
  const auto result = Run("RawDat2.dat --json --temperature 20");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  const auto& quarter = json["quarter_phi"];
  ASSERT_EQ(quarter.size(), 22u);
  EXPECT_EQ(quarter[0]["phi"], -1.25);
  EXPECT_EQ(quarter[21]["phi"], 4.0);
  for (std::size_t k = 1; k < 12; ++k)
    EXPECT_NEAR(
        quarter[2 * k - 2]["percent"].get<double>() + quarter[2 * k - 1]["percent"].get<double>(),
        json["half_phi"][k]["percent"].get<double>(), 1e-5)
        << k;
  for (const auto& [key, value] : json["statistics"].items())
    EXPECT_TRUE(json["statistics_quarter_phi"].contains(key)) << key;

  const auto& correction = json["temperature_correction"];
  EXPECT_EQ(correction["reference_temperature_c"], 20);
  EXPECT_EQ(correction["half_phi"], json["half_phi"].is_array() ? correction["half_phi"] : nullptr);
  for (std::size_t k = 0; k < 12; ++k)
    EXPECT_EQ(correction["half_phi"][k]["percent"], json["half_phi"][k]["percent"]) << k;
  EXPECT_EQ(correction["whole_phi"], json["whole_phi"]);
  EXPECT_EQ(correction["statistics"], json["statistics"]);

  // The run's one replaced dip at point 701, and nothing else past its limit.
  EXPECT_EQ(json["quality"]["replaced_points"], 1);
  EXPECT_EQ(json["quality"]["flags"], nlohmann::json::array({"not_returned", "spikes"}));
  // Warmer water: every class time shorter.
  const auto warm = nlohmann::json::parse(Run("RawDat2.dat --json --temperature 30").out);
  for (std::size_t k = 0; k < 12; ++k)
    EXPECT_LT(warm["temperature_correction"]["class_times_s"][k].get<double>(),
              json["class_boundaries"][k]["time_s"].get<double>() - 0.5);
}

TEST_F(AnalyzeCommandTest, JsonAndCsvExcludeEachOtherAndTheFilter) {
  Write("RawDat1.dat", RawFile(SettlingRun()));
  for (const char* arguments : {"RawDat1.dat --csv --json", "RawDat1.dat --csv --filter 1"}) {
    SCOPED_TRACE(arguments);
    const auto result = Run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace gdl::testing
