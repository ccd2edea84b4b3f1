/*
 * The tests check the JSON record kept beside a raw data file: its fields after a save, its return
 * after a repeated save, its place beside a rescue file, its round trip through text and the
 * refusal of damaged values. The fixture fills SampleInfo, Session and CurrentRun and loads five
 * points; the writers take the run from that shared state, so UseMeasuredRun comes first in each
 * fixture test. The save and rescue tests go through files in the test folder, while the parsing
 * tests work on text alone.
 */
#include "reports/run_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "reports/raw_data_files.h"
#include "reports/rescue_file.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

using Json = nlohmann::ordered_json;

class RunRecordTest : public ReportsTest {
 protected:
  // Session and CurrentRun outlive a single test, so they are reset here and again in the
  // destructor; otherwise one test's run would show up in the record of the next.
  RunRecordTest() {
    Session = SessionConditions{};
    CurrentRun = RunConditions{};
  }
  ~RunRecordTest() override {
    Session = SessionConditions{};
    CurrentRun = RunConditions{};
  }

  // A run of delay 3, filtered twice, that Esc ended, in 18.5 C water.
  static void UseMeasuredRun() {
    UseKnownSample();
    SampleInfo.DelayFactor = 3;
    LoadRun(std::vector<Integer>{120, 118, 3100, 2400, 130});
    Session.clock = "live";
    Session.signal_source = "serial:/dev/ttyUSB0,9600";
    Session.program_version = "1.0.0";
    Session.water_temperature_c = 18.5;
    CurrentRun.started_at = "2000-03-05T14:06:00";
    CurrentRun.ended_by = RunEnd::Escape;
    CurrentRun.filter_passes = 2;
    CurrentRun.figures = {119, 130, 1.4, 1};
    CurrentRun.replaced_points = 4;
    CurrentRun.signal_range = 2980;
  }
};

TEST_F(RunRecordTest, SaveWritesTheRecordBesideTheRawFile) {
  UseMeasuredRun();
  WriteRawData();
  const Json record = Json::parse(FileText("RawDat1.json"));
  EXPECT_EQ(record["raw_file"], "RawDat1.dat");
  EXPECT_EQ(record["raw_points"], 5);
  // The checksum is recomputed from the bytes on disk, so the test fails if the record was made
  // from text that differs from what the raw file holds.
  EXPECT_EQ(record["raw_crc32"], RawDataChecksum(FileText("RawDat1.dat")));
  EXPECT_EQ(record["delay_factor"], 3);
  EXPECT_EQ(record["filter_passes"], 2);
  EXPECT_EQ(record["sample_weight"], 25.5);
  EXPECT_EQ(record["coarse_weight"], 12.34);
  // An ordered_json object compares its keys in order too, so this also fixes the sequence -1 to
  // -5.
  EXPECT_EQ(record["gravel_percent"],
            Json({{"-1", 12.5}, {"-2", 30.0}, {"-3", 20.0}, {"-4", 25.0}, {"-5", 12.5}}));
  // The true period is 65536 / 1193180, about 0.0549 s, against the nominal 0.05 s. The delay
  // factor of 3 is not multiplied in; it has its own field.
  EXPECT_DOUBLE_EQ(record["point_period_s"].get<double>(), 65536.0 / 1193180.0);
  EXPECT_EQ(record["nominal_step_s"], 0.05);
  EXPECT_EQ(record["started_at"], "2000-03-05T14:06:00");
  EXPECT_EQ(record["clock"], "live");
  EXPECT_EQ(record["signal_source"], "serial:/dev/ttyUSB0,9600");
  EXPECT_EQ(record["water_temperature_c"], 18.5);
  EXPECT_EQ(record["ended_by"], "escape");
  EXPECT_EQ(record["before_scaling"]["replaced_points"], 4);
  EXPECT_EQ(record["before_scaling"]["clipped_points"], 1);
}

TEST_F(RunRecordTest, RetriedSaveGivesTheRunItsRecord) {
  UseMeasuredRun();
  WriteRawData();
  // With only the record gone, saving the same run again must restore it under the same name. The
  // index still reads 1, so the repeat uses up no further raw file.
  std::filesystem::remove(host_.folder() / "RawDat1.json");
  EXPECT_EQ(WriteRawData(), "RawDat1.dat");
  EXPECT_TRUE(FileExists("RawDat1.json"));
  EXPECT_EQ(FileText("RawIndex.dat"), " 1 \r\n");
}

TEST_F(RunRecordTest, RescueFileHasItsRecordBesideIt) {
  UseMeasuredRun();
  const std::string name = WriteRescueFile();
  const std::string record = RunRecordFileName(name);
  ASSERT_TRUE(FileExists(record));
  EXPECT_EQ(Json::parse(FileText(record))["raw_file"], name);
}

TEST_F(RunRecordTest, RecordReadsBackAsWritten) {
  UseMeasuredRun();
  const RunRecord written = CurrentRunRecord("RawDat2.dat", RawDataText(), LastPoint);
  std::string fault;
  // Comparing the two texts covers each field the record writes out, with no need for an equality
  // operator on RunRecord.
  const auto read = ParseRunRecord(RunRecordText(written), fault);
  ASSERT_TRUE(read) << fault;
  EXPECT_EQ(RunRecordText(*read), RunRecordText(written));
}

// Every value that a reader would use as a count, an index or a setting is
// held to its range; a record that breaks one is refused whole.
TEST_F(RunRecordTest, DamagedRecordsAreRefused) {
  UseMeasuredRun();
  const Json good =
      Json::parse(RunRecordText(CurrentRunRecord("RawDat1.dat", RawDataText(), LastPoint)));
  struct Case {
    const char* name;
    const char* field;
    Json value;
    const char* fault;
  };
  const Case cases[] = {
      {"negative delay", "delay_factor", -1, "delay_factor"},
      {"huge delay", "delay_factor", 40000, "delay_factor"},
      {"fractional delay", "delay_factor", 2.5, "delay_factor"},
      {"too many points", "raw_points", 4851, "raw_points"},
      {"temperature out of range", "water_temperature_c", 120, "water_temperature_c"},
      {"unknown end", "ended_by", "crash", "ended_by"},
      {"text for a number", "sample_weight", "heavy", "sample_weight"},
      {"other format", "format", "something else", "not a run record"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy of the good record, so exactly one field is wrong and the
    // fault text must point to it.
    Json damaged = good;
    damaged[c.field] = c.value;
    std::string fault;
    EXPECT_FALSE(ParseRunRecord(damaged.dump(), fault)) << c.name;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
  }
  Json missing = good;
  missing.erase("delay_factor");
  std::string fault;
  EXPECT_FALSE(ParseRunRecord(missing.dump(), fault));
  // Text that is not JSON must come back as an empty result; an exception escaping from the parser
  // would fail the test.
  EXPECT_FALSE(ParseRunRecord("{ not json", fault));
}

// Only a dot in the last path component starts an extension: "runs.d/RawDat1" keeps its folder's
// dot and has ".json" appended.
TEST(RunRecordFileNameTest, TakesTheRawFilesStem) {
  EXPECT_EQ(RunRecordFileName("RawDat3.dat"), "RawDat3.json");
  EXPECT_EQ(RunRecordFileName("Rescue-20000315-102137-2.dat"), "Rescue-20000315-102137-2.json");
  EXPECT_EQ(RunRecordFileName("runs.d/RawDat1"), "runs.d/RawDat1.json");
}

}  // namespace
}  // namespace gdl::testing
