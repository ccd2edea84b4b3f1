// gdl-results on a folder of samples the program saved: the exports read
// back with a CSV parser and a JSON parser, field for field against the
// records' bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/folder_lock.h"
#include "platform/testing/command_run.h"
#include "platform/testing/fifo_reader.h"
#include "platform/video/cp437.h"
#include "reports/result_files.h"
#include "reports/save_journal.h"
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
  // In a field of blanks nothing is found, npos erases the whole text, and the next line then
  // works on an empty string. A blank field therefore gives "", which the callers test for.
  field.erase(0, field.find_first_not_of(' '));
  field.erase(field.find_last_not_of(' ') + 1);
  return platform::Cp437ToUtf8(field);
}

// Where a number stands in a GDL.DAT record, counted in bytes from 0, and the export column that
// must show it.
struct NumberField {
  const char* csv_column;
  std::size_t offset, width;
};

// The fields follow one another without a gap: 110 + 7 = 117, 117 + 7 = 124, and so on up to byte
// 181. A wrong width would read into the neighbouring field.
constexpr NumberField kNumbers[] = {
    {"sample_weight_g", 110, 7},
    {"coarse_weight_g", 117, 7},
    {"sand_weight_g", 124, 7},
    {"gravel_minus5_phi_percent", 131, 5},
    {"gravel_minus4_phi_percent", 136, 5},
    {"gravel_minus3_phi_percent", 141, 5},
    {"gravel_minus2_phi_percent", 146, 5},
    {"gravel_minus1_phi_percent", 151, 5},
    {"phi0_percent", 156, 5},
    {"phi1_percent", 161, 5},
    {"phi2_percent", 166, 5},
    {"phi3_percent", 171, 5},
    {"phi4_percent", 176, 5},
};

struct TextField {
  const char* column;
  std::size_t offset, width;
};

// Bytes 11 to 13, between the lab number and the sample identifier, are the "GDL" mark, which is
// why 6 + 5 does not lead straight to 14.
constexpr TextField kTexts[] = {
    {"lab_number", 6, 5},  {"sample_id", 14, 16},    {"project_id", 30, 16},
    {"cruise_id", 46, 16}, {"requested_by", 62, 16}, {"operator_name", 78, 16},
};

// Four samples saved by the program: the known one with gravel; the bare
// one, whose coarse weight a test blanks; one whose texts fill their fields
// and hold commas, quotes and a code-page 437 letter; and one more.
class ResultsCommandTest : public SavedSamplesTest {
 protected:
  // The base fixture has saved records 1 and 2 by now, so these two saves become records 3 and 4.
  // The tests rely on that numbering.
  ResultsCommandTest() {
    UseKnownSample();
    SampleInfo.LabDigits = "124";
    SampleInfo.SampleId = "A,B \"C\" 16 chars";
    SampleInfo.ProjectId = "SHELF, SANDS ;x,";
    // As code-page bytes the name is longer than its field of 16; the cut falls just after the
    // comma, so "PhD" is lost.
    SampleInfo.OperatorName = "J. M\x81ller-Str\x94m, PhD";
    // The date is given month first: this one is exported as 2001-01-09.
    SetStamp("23:59:59", "01-09-2001");
    SaveResults();

    UseKnownSample();
    SampleInfo.LabDigits = "125";
    SaveResults();
  }

  // The command starts in the sample folder, so "." in the arguments names that folder, and
  // relative output files land where FileText finds them.
  CommandResult Run(const std::string& arguments) const {
    return platform::testing::RunFromFolder(host_.folder(),
                                            "'" GDL_RESULTS_COMMAND "' " + arguments);
  }

  // Records count from 1 and have a fixed length, so record 3 starts at 2 * DataRecordLength.
  std::string Record(long number) const {
    return FileText("GDL.DAT").substr(static_cast<std::size_t>(number - 1) * DataRecordLength,
                                      DataRecordLength);
  }

  // Every column of a CSV row against the bytes of its record.
  void ExpectRowMatches(const std::vector<std::string>& header, const std::vector<std::string>& row,
                        long number) const {
    SCOPED_TRACE("record " + std::to_string(number));
    // The assertion leaves only this helper; the calling test goes on with its next record.
    ASSERT_EQ(row.size(), header.size());
    auto column = [&](const std::string& name) {
      const auto at = std::find(header.begin(), header.end(), name);
      // A missing column does not stop the lookup. The position is then header.size(), and since
      // the row is just as long, at() throws where [] would read past the end.
      EXPECT_NE(at, header.end()) << name;
      return row.at(static_cast<std::size_t>(at - header.begin()));
    };
    const std::string record = Record(number);
    EXPECT_EQ(column("record_number"), std::to_string(number));
    for (const auto& text : kTexts)
      EXPECT_EQ(column(text.column), Text(record, text.offset, text.width)) << text.column;
    for (const auto& number_field : kNumbers) {
      const std::string stored = Text(record, number_field.offset, number_field.width);
      const std::string exported = column(number_field.csv_column);
      // A blank field has to be exported as an empty one, and std::stod would throw on it.
      if (stored.empty()) {
        EXPECT_EQ(exported, "") << number_field.csv_column;
      } else {
        // Compared as numbers, since the same value may be written with other trailing zeros or
        // padding in the record.
        EXPECT_EQ(std::stod(exported), std::stod(stored)) << number_field.csv_column;
      }
    }
  }
};

TEST_F(ResultsCommandTest, CsvExportMatchesTheRecords) {
  // Seven blanks, the full width of the coarse weight at offset 117. A blank is a legal value: the
  // status stays 0 and nothing goes to standard error.
  DamageRecord(2, 117, "       ");  // a blank coarse weight
  const auto result = Run(". export --csv -");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const auto rows = ParseCsv(result.out);
  // The header and four records. An assertion, because the rows are indexed below.
  ASSERT_EQ(rows.size(), 5u);
  const auto& header = rows[0];
  for (long number = 1; number <= 4; ++number)
    ExpectRowMatches(header, rows[static_cast<std::size_t>(number)], number);
  // The expected texts are written out here and not derived from the record, and the fixed indexes
  // also hold the column order: 7 is the time stamp and 9 the coarse weight.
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
  EXPECT_EQ(json["units"]["sample_weight_g"], "g");
  ASSERT_EQ(json["samples"].size(), 4u);
  for (long number = 1; number <= 4; ++number) {
    SCOPED_TRACE(number);
    const auto& sample = json["samples"][static_cast<std::size_t>(number - 1)];
    const std::string record = Record(number);
    EXPECT_EQ(sample["record_number"], number);
    for (const auto& text : kTexts)
      EXPECT_EQ(sample[text.column], Text(record, text.offset, text.width)) << text.column;
    for (const auto& number_field : kNumbers) {
      const std::string stored = Text(record, number_field.offset, number_field.width);
      // Every number must be present in this test: std::stod throws on a blank, and get<double>
      // throws on the null a blank is exported as.
      EXPECT_EQ(sample[number_field.csv_column].get<double>(), std::stod(stored))
          << number_field.csv_column;
    }
  }
  EXPECT_EQ(json["samples"][2]["date_time"], "2001-01-09T23:59:59");
  EXPECT_TRUE(json["problems"].empty());
}

// With samples enough that the JSON is handed on in several pieces.
TEST_F(ResultsCommandTest, ExportToAFileGivesTheSameBytes) {
  // With the fixture's four this makes 134 samples. The lab numbers run from 200 to 329 and so
  // stay clear of 124 and 125.
  for (int more = 0; more < 130; ++more) {
    UseKnownSample();
    SampleInfo.LabDigits = std::to_string(200 + more);  // the same sample again is not saved again
    SaveResults();
  }
  const auto to_stdout = Run(". export --json -");
  // SamplesJson hands on a piece once it has collected 64 KB. A smaller document could go out in
  // one call, and the joins between pieces would not be tested.
  ASSERT_GT(to_stdout.out.size(), 64u * 1024);
  EXPECT_EQ(nlohmann::json::parse(to_stdout.out)["samples"].size(), 134u);
  const auto to_file = Run(". export --json samples.json");
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(FileText("samples.json"), to_stdout.out);
}

// The destination stays what it is: a link's target is replaced and the
// link kept, a FIFO and a device are written in place, and a failure says
// the system's reason.
TEST_F(ResultsCommandTest, AnExportIsWrittenIntoWhatItIsPointedAt) {
  // The export to standard output is the reference for the link and the FIFO below.
  const std::string expected = Run(". export --csv -").out;
  host_.WriteFile("old.csv", "old");
  // The link's target is relative, so it is looked up in the folder that holds the link.
  std::filesystem::create_symlink("old.csv", host_.folder() / "link.csv");
  const auto linked = Run(". export --csv link.csv");
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(std::filesystem::is_symlink(host_.folder() / "link.csv"));
  EXPECT_EQ(FileText("old.csv"), expected);

  platform::testing::CommandResult piped;
  // Opening a FIFO for writing waits for a reader, so the command has to run while the helper is
  // reading.
  const std::string received = platform::testing::ReadFifoWhile(
      host_.folder() / "pipe.csv", [&] { piped = Run(". export --csv pipe.csv"); });
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(received, expected);
  // Replacing the destination by a rename would have left a regular file here.
  EXPECT_EQ(std::filesystem::status(host_.folder() / "pipe.csv").type(),
            std::filesystem::file_type::fifo);

  // Where such a device cannot be made, this part is passed over and the test still succeeds.
  // Status 3 is the one for output that failed.
  if (platform::testing::MakeFullDevice(host_.folder() / "full")) {
    const auto full = Run(". export --json full");
    EXPECT_EQ(full.status, 3);
    EXPECT_THAT(full.err, HasSubstr("full: No space left on device"));
    EXPECT_EQ(std::filesystem::status(host_.folder() / "full").type(),
              std::filesystem::file_type::character);
  }
}

// A damaged record in the middle is reported with its number and what is
// wrong; the others come out, and the status says some were skipped.
TEST_F(ResultsCommandTest, ADamagedRecordIsReportedAndSkipped) {
  // 13 and 45 cannot be a month and a day in either order, so the date is rejected however it is
  // read.
  DamageRecord(2, 94, "13452000");
  for (const char* format : {"--csv", "--json"}) {
    SCOPED_TRACE(format);
    const auto result = Run(std::string(". export ") + format + " -");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("GDL.DAT record 2: date \"13452000\""));
    std::vector<long> exported;
    if (std::string(format) == "--csv") {
      const auto rows = ParseCsv(result.out);
      // Row 0 is the header, which std::stol could not convert.
      for (std::size_t i = 1; i < rows.size(); ++i) exported.push_back(std::stol(rows[i][0]));
    } else {
      const auto json = nlohmann::json::parse(result.out);
      for (const auto& sample : json["samples"]) exported.push_back(sample["record_number"]);
      EXPECT_EQ(json["problems"].size(), 1u);
    }
    // The samples after the gap keep their record numbers; they are not counted anew as 1, 2, 3.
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
  // The run of blanks is part of the check: numbers are padded on the left to the width of their
  // column.
  EXPECT_THAT(lines[1], HasSubstr("2000-03-05T14:05:09     25.5    12.34      0.5     30"));
  EXPECT_THAT(lines[2], HasSubstr("CD7"));
}

TEST_F(ResultsCommandTest, UncommittedRecordIsWarnedAboutNotExported) {
  // What a save interrupted before its count leaves: a record beyond it.
  std::string index = FileText("GDL.NDX");
  // The count takes the first five bytes. The new text is just as long, so the entries behind it
  // do not move.
  index.replace(0, 5, " 3   ");
  host_.WriteFile("GDL.NDX", index);
  // The journal is what marks record 4 as the rest of an interrupted save.
  host_.WriteFile("GDL.JNL", SaveJournalText({3, 1, 3, "AB125"}));
  const auto result = Run(". export --csv -");
  // Only problems change the status; a warning goes to standard error and leaves it at 0.
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.err, HasSubstr("warning: GDL.DAT record 4: beyond the count of 3"));
  // The header and the three records within the count.
  EXPECT_EQ(ParseCsv(result.out).size(), 4u);
}

TEST_F(ResultsCommandTest, CheckAndRepair) {
  auto result = Run(". check");
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, HasSubstr("agree"));

  std::string index = FileText("GDL.NDX");
  // The count now says 1 while GDL.DAT still holds four records. The repair below has to take the
  // number from the records.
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

// check reads every counted record, not only the files' sizes.
TEST_F(ResultsCommandTest, CheckNamesARecordTheDecoderRejects) {
  // The mark is overwritten with text of the same length, so the count and the file size still fit
  // each other and the fault shows only when the record is decoded.
  DamageRecord(3, 11, "XYZ");
  const auto result = Run(". check");
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.out, HasSubstr("GDL.DAT record 3: no \"GDL\" mark at offset 11"));
  // Check returns at the first kind of fault it finds, before it prints the line that the files
  // agree.
  EXPECT_THAT(result.out, ::testing::Not(HasSubstr("agree")));
}

// check names what keeps the files from agreeing as the files say it.
TEST_F(ResultsCommandTest, CheckSaysWhatIsWrongAsTheFilesSayIt) {
  // `damage` spoils a fresh pair of files, and `says` is the whole standard output expected, not a
  // part of it.
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* says;
  };
  const std::string index = FileText("GDL.NDX");
  // The lambda returned keeps its own copy of the index and changes a temporary made from it, so
  // each call starts from the undamaged text. Each count given is five bytes long, as the field
  // is.
  const auto with_count = [this, index](const char* count) {
    return [this, index, count] {
      host_.WriteFile("GDL.NDX", std::string(index).replace(0, 5, count));
    };
  };
  // The file has to go first, as a directory cannot be created where a file of that name exists.
  const auto folder_for = [this](const char* name) {
    return [this, name] {
      std::filesystem::remove(host_.folder() / name);
      std::filesystem::create_directory(host_.folder() / name);
    };
  };
  const Case cases[] = {
      {"a count one low", with_count(" 3   "),
       "GDL.NDX counts 3 samples, GDL.DAT holds 4 records\n"},
      {"a count in exponent form", with_count("1E+30"),
       "GDL.NDX counts 1E+30 samples, GDL.DAT holds 4 records\n"},
      {"GDL.NDX a folder", folder_for("GDL.NDX"), "GDL.NDX: Is a directory\n"},
      {"GDL.DAT a folder", folder_for("GDL.DAT"), "GDL.DAT: Is a directory\n"},
  };
  const std::string data = FileText("GDL.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have left a folder under either name, and a file cannot be written
    // there. Both are removed and written anew, so that each case has its own damage alone.
    for (const char* name : {"GDL.NDX", "GDL.DAT"})
      std::filesystem::remove_all(host_.folder() / name);
    host_.WriteFile("GDL.NDX", index);
    host_.WriteFile("GDL.DAT", data);
    c.damage();
    const auto result = Run(". check");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.says);
  }
}

// A repair leaves files that check finds in agreement, and one more repair
// changes nothing and keeps no further copy.
TEST_F(ResultsCommandTest, RepairMakesCheckAgreeOnce) {
  const std::string index = FileText("GDL.NDX");
  // Two extra entries at the end of the index, with no records for them in GDL.DAT; the count
  // itself stays right.
  host_.WriteFile("GDL.NDX", index + "ZZ9  OGDLZZ8  OGDL");
  EXPECT_EQ(Run(". check").status, 1);
  auto result = Run(". check --repair");
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(Run(". check").status, 0);
  // The repair takes away just the extra entries and gives back the index byte for byte.
  EXPECT_EQ(FileText("GDL.NDX"), index);
  result = Run(". check --repair");
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, HasSubstr("nothing to repair"));
  // The first repair kept the damaged index under this name; a second copy would mean that the
  // later run had changed the file again.
  EXPECT_TRUE(FileExists("GDL.NDX.damaged-1"));
  EXPECT_FALSE(FileExists("GDL.NDX.damaged-2"));
}

// A save the program was killed in is no damage: check says what the next
// save does with it.
TEST_F(ResultsCommandTest, CheckTellsAnInterruptedSaveFromDamage) {
  std::string index = FileText("GDL.NDX");
  index.replace(0, 5, " 3   ");
  host_.WriteFile("GDL.NDX", index);
  // The ring number is now 2. Without a journal the extra record counts as damage, so the first
  // check gives status 1.
  host_.WriteFile("RawIndex.dat", " 2 \r\n");
  auto result = Run(". check");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "GDL.NDX counts 3 samples, GDL.DAT holds 4 records\n");

  // The same files with a journal give status 0. Its third number, 1, is the ring number before
  // the save; it differs from the 2 in RawIndex.dat, so check adds the part about putting it back.
  // If they were equal, that part would be left out.
  host_.WriteFile("GDL.JNL", SaveJournalText({3, 2, 1, "AB125"}));
  result = Run(". check");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "GDL.NDX counts 3 samples; GDL.NDX and GDL.DAT agree\n"
            "an interrupted save of AB125 left what lies beyond the count; the next save writes "
            "over it, and puts RawIndex.dat back from 2 to 1\n");
}

// While the program has the folder, a repair and an import stop at once;
// list and export read what the count has committed.
TEST_F(ResultsCommandTest, ARepairOrAnImportWaitsForTheFolderToBeFree) {
  std::string refusal;
  // The lock has to live until the end of the test, as the last two runs also depend on the folder
  // being held.
  const platform::FolderLock held(host_.folder(), platform::FolderLock::Mode::Exclusive, refusal);
  ASSERT_TRUE(held.Held()) << refusal;
  // The process named is this test, which holds the lock, and the folder is shown as it was given
  // on the command line.
  const std::string in_use = "folder . is in use by process " + std::to_string(::getpid());
  for (const char* command : {". check --repair", ". import"}) {
    SCOPED_TRACE(command);
    const auto result = Run(command);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "gdl-results: " + in_use + "\n");
  }
  // The import was refused before it created a database.
  EXPECT_FALSE(FileExists("results.sqlite"));
  EXPECT_EQ(Run(". list").status, 0);
  // A plain check takes no lock; only --repair does.
  EXPECT_EQ(Run(". check").status, 0);
}

TEST_F(ResultsCommandTest, NothingReadableOrABadOptionExitsWithTwo) {
  // The first three are refused while the options are parsed, the fourth because the folder does
  // not exist, and the last because the destination is one of the files being read.
  const struct {
    const char* name;
    std::string arguments;
  } cases[] = {
      {"no subcommand", "."},
      {"export without a format", ". export"},
      {"both formats", ". export --csv - --json -"},
      {"no such folder", "missing list"},
      {"an export over the data it reads", ". export --csv GDL.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
  }
  // The refused export has left GDL.DAT at its full length of four records.
  EXPECT_EQ(FileText("GDL.DAT").size(), 4 * DataRecordLength);
}

// A working folder before its first save holds neither result file: that is
// an empty list and empty exports, not damage.
TEST_F(ResultsCommandTest, AFolderWithNoSampleSavedYetSaysSo) {
  std::filesystem::create_directory(host_.folder() / "empty");
  const auto list = Run("empty list");
  EXPECT_EQ(list.status, 0);
  // For list the note is the answer and goes to standard output. An export sends it to standard
  // error, so that the output still parses as CSV or JSON.
  EXPECT_EQ(list.out, "no samples saved in empty yet\n");
  EXPECT_EQ(list.err, "");
  const auto csv = Run("empty export --csv -");
  EXPECT_EQ(csv.status, 0);
  // rfind with position 0 tries the start of the text only, so this tests a prefix.
  EXPECT_EQ(csv.out.rfind("record_number,lab_number,", 0), 0u) << csv.out;
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1) << "the header alone";
  EXPECT_EQ(csv.err, "gdl-results: no samples saved in empty yet\n");
  const auto json = Run("empty export --json -");
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("\"samples\": []"), std::string::npos) << json.out;
}

}  // namespace
}  // namespace gdl::testing

namespace gdl::testing {
namespace {

// Replicates: AB201 S1 twice within 2 points, AB202 S2 twice 3 points
// apart in the 2 phi class, and AB203 once.
class ReplicatesCommandTest : public ReportsTest {
 protected:
  // The last five percentages are the classes 0 to 4 phi that the report compares; the first two
  // are 0 in each call below.
  void Save(const char* digits, const char* sample, std::array<Single, 7> percents) {
    UseKnownSample();
    SampleInfo.LabDigits = digits;
    SampleInfo.SampleId = sample;
    PhiPercent = percents;
    SaveResults();
  }
  ReplicatesCommandTest() {
    // The saves of the two samples alternate, so AB201 gets records 1 and 3 and AB202 gets 2 and
    // 4. Groups can therefore not be found by comparing neighbouring records.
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
  // Replicates that disagree do not change the status; only damaged records do.
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["agreement_limit_pp"], 2);
  // AB203 has a single record and forms no group.
  ASSERT_EQ(json["groups"].size(), 2u);
  const auto& agreeing = json["groups"][0];
  EXPECT_EQ(agreeing["lab_number"], "AB201");
  EXPECT_EQ(agreeing["records"], nlohmann::json::array({1, 3}));
  // The classes differ by 1, 1, 2, 2 and 0 points. The largest equals the limit of 2, which still
  // counts as agreement.
  EXPECT_EQ(agreeing["max_whole_phi_difference_pp"], 2.0);
  EXPECT_TRUE(agreeing["agree"]);
  const auto& apart = json["groups"][1];
  EXPECT_EQ(apart["lab_number"], "AB202");
  EXPECT_EQ(apart["whole_phi"][2]["phi"], 2);
  // 30 against 33 in the 2 phi class; the 3 phi class, 25 against 22, lies just as far apart.
  EXPECT_EQ(apart["whole_phi"][2]["spread_pp"], 3.0);
  EXPECT_FALSE(apart["agree"]);

  // The table must show the same groups and verdicts, with the spreads in the order 0 to 4 phi.
  const auto table = Run(". replicates");
  EXPECT_THAT(table.out,
              HasSubstr("AB201  S1                1,3        1.0   1.0   2.0   2.0   0.0  yes"));
  EXPECT_THAT(table.out,
              HasSubstr("AB202  S2                2,4        0.0   0.0   3.0   3.0   0.0  NO"));
}

}  // namespace
}  // namespace gdl::testing
