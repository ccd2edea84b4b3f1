/*
 * The tests read GDL.DAT and GDL.NDX back through ReadSavedResults and check the decoded samples,
 * the problems and the warnings. The fixture starts from files the program itself saved; most
 * tests then damage, shorten or remove one of them and read again. Together they fix the policy: a
 * bad data record is left out and named, a disagreeing index is only reported, and the result is
 * unreadable when GDL.DAT itself cannot be read.
 */
#include "reports/saved_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "reports/result_files.h"
#include "reports/save_journal.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;

// Three samples saved by the program itself: the known one with gravel, the
// bare one, and the known one again with a code-page 437 name.
class SavedResultsTest : public SavedSamplesTest {
 protected:
  // The base fixture has already saved the first two samples, so this save becomes record 3. Tests
  // rely on that order when they index the samples or damage a record by number.
  SavedResultsTest() {
    UseKnownSample();
    SampleInfo.OperatorName = "M\x81ller";  // u-umlaut in code page 437
    SampleInfo.LabDigits = "125";
    SetStamp("23:59:59", "01-09-2001");
    SaveResults();
  }

  std::string Bytes(const std::string& name) const { return FileText(name); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(host_.folder() / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The count fills the first 5 bytes of the index. The field passed in must be 5 characters long,
  // as in " 2   ", or the index records behind it would shift.
  void SetCount(const std::string& field) const {
    std::string index = Bytes("GDL.NDX");
    index.replace(0, 5, field);
    Write("GDL.NDX", index);
  }
  SavedResults Read() const { return ReadSavedResults(host_.folder()); }

  // Reduces the samples to their record numbers, so a test can tell which records came out and not
  // just how many.
  static std::vector<long> Numbers(const SavedResults& results) {
    std::vector<long> numbers;
    for (const auto& sample : results.samples) numbers.push_back(sample.record);
    return numbers;
  }
};

TEST_F(SavedResultsTest, DecodesEverySavedField) {
  const auto results = Read();
  ASSERT_TRUE(results.readable);
  EXPECT_THAT(results.problems, IsEmpty());
  EXPECT_THAT(results.warnings, IsEmpty());
  ASSERT_EQ(results.samples.size(), 3u);

  const auto& known = results.samples[0];
  EXPECT_EQ(known.record, 1);
  EXPECT_EQ(known.lab_number, "AB123");
  EXPECT_EQ(known.sample_id, "CORE 7 12-14CM");
  EXPECT_EQ(known.project_id, "SHELF SANDS");
  EXPECT_EQ(known.cruise_id, "HU99-021");
  EXPECT_EQ(known.requested_by, "Dr. Brown");
  EXPECT_EQ(known.operator_name, "J. Smith");
  EXPECT_EQ(known.date_time, "2000-03-05T14:05:09");
  EXPECT_THAT(known.sample_weight, Optional(25.5));
  EXPECT_THAT(known.coarse_weight, Optional(12.34));
  EXPECT_THAT(known.sand_weight, Optional(0.5));
  // The gravel classes come out from -5 phi up to -1 phi, the order in which the data record
  // stores them.
  EXPECT_THAT(known.gravel_percent, ElementsAre(Optional(12.5), Optional(25.0), Optional(20.0),
                                                Optional(30.0), Optional(12.5)));
  EXPECT_THAT(known.phi_percent, ElementsAre(Optional(30.0), Optional(30.0), Optional(20.0),
                                             Optional(10.0), Optional(10.0)));
  EXPECT_EQ(known.raw_record, Bytes("GDL.DAT").substr(0, DataRecordLength));

  const auto& bare = results.samples[1];
  EXPECT_EQ(bare.lab_number, "CD7");
  EXPECT_EQ(bare.sample_id, "");
  EXPECT_EQ(bare.date_time, "1999-12-01T09:00:00");
  EXPECT_THAT(bare.sample_weight, Optional(123.456));
  // A stored zero is a value and must stay apart from a blank field, which reads as nothing.
  EXPECT_THAT(bare.gravel_percent[0], Optional(0.0));

  // The name keeps its code-page 437 byte; the reader does not convert it.
  EXPECT_EQ(results.samples[2].operator_name, "M\x81ller");
  // The stamp "01-09-2001" is month first, so it must decode as 9 January and not as 1 September.
  EXPECT_EQ(results.samples[2].date_time, "2001-01-09T23:59:59");
}

// A damaged record in the middle is named with what is wrong; the others
// still come out.
TEST_F(SavedResultsTest, SkipsADamagedRecordAndKeepsTheOthers) {
  // Offsets count from 0 within a record. The date at 94 and the time at 102 take 8 bytes each,
  // the three weights from 110 take 7 each, and the gravel percentages from 131 take 5 each, which
  // puts phi 0 at 131 + 5 * 5 = 156. Replacement bytes fill a field exactly where a whole field is
  // meant. The date " 2302000" is 30 February with a blank-padded month, so the day must be
  // checked against its month.
  const struct {
    std::size_t offset;
    std::string bytes;
    std::string reported;
  } cases[] = {
      {0, std::string(DataRecordLength, '\0'), "never written"},
      {20, std::string(1, '\0'), "a zero byte at offset 20"},
      {11, "XYZ", "no \"GDL\" mark"},
      {94, "13012000", "date \"13012000\""},
      {94, " 2302000", "date \" 2302000\""},
      {102, "24:00:00", "time \"24:00:00\""},
      {110, " 2x.5  ", "sample weight \" 2x.5  \" is not a number"},
      {156, " inf ", "phi 0 \" inf \" is not a number"},
      {131, "1-2-3", "gravel -5 phi \"1-2-3\""},
  };
  const std::string original = Bytes("GDL.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    // The intact file is put back first, so each case has a single fault and must give a single
    // problem.
    Write("GDL.DAT", original);
    DamageRecord(2, c.offset, c.bytes);
    const auto results = Read();
    EXPECT_TRUE(results.readable);
    // The surviving samples keep their own record numbers; 3 does not move up to 2.
    EXPECT_THAT(Numbers(results), ElementsAre(1, 3));
    ASSERT_EQ(results.problems.size(), 1u);
    EXPECT_THAT(results.problems[0], HasSubstr("GDL.DAT record 2: "));
    EXPECT_THAT(results.problems[0], HasSubstr(c.reported));
  }
}

TEST_F(SavedResultsTest, BlankNumbersReadAsNothing) {
  // Seven blanks cover the whole coarse weight at offset 117. The record is still accepted, with
  // that one weight empty.
  DamageRecord(1, 117, "       ");
  const auto results = Read();
  EXPECT_THAT(results.problems, IsEmpty());
  EXPECT_EQ(results.samples[0].coarse_weight, std::nullopt);
}

// How many records come out follows the count, as the save's commit point.
TEST_F(SavedResultsTest, TheCountDecidesWhatIsExported) {
  const std::string data = Bytes("GDL.DAT");
  const std::string index = Bytes("GDL.NDX");
  // The same surplus record counts as two warnings when a journal explains it and as two problems
  // when none does. A count above the data exports what is whole: 2 * 181 + 67 bytes give records
  // 1 and 2 and a report on the third. A count that cannot be used leaves the data file to decide,
  // so all three records come out.
  const struct {
    const char* name;
    std::string count;
    std::string data;
    std::vector<long> exported;
    std::size_t problems;
    std::size_t warnings;
    const char* says;
    bool journal = false;  // an interrupted save's, begun at 2 samples
  } cases[] = {
      {"one uncommitted record", " 2   ", data, {1, 2}, 0, 2, "left by an unfinished save", true},
      {"one record beyond, no journal",
       " 2   ",
       data,
       {1, 2},
       2,
       0,
       "GDL.DAT holds 3 records, GDL.NDX counts 2: record 3 is not exported"},
      {"count far below", " 1   ", data, {1}, 2, 0, "records 2 to 3 are not exported"},
      {"count above the records",
       " 3   ",
       data.substr(0, 2 * DataRecordLength),
       {1, 2},
       1,
       0,
       "GDL.DAT record 3: missing"},
      {"half a record",
       " 3   ",
       data.substr(0, 2 * DataRecordLength + 67),
       {1, 2},
       1,
       0,
       "only 67 of its 181 bytes"},
      {"count not a number", "x1   ", data, {1, 2, 3}, 1, 0, "is no sample count"},
      {"count out of range", "-2   ", data, {1, 2, 3}, 1, 0, "is no sample count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("GDL.NDX", index);
    SetCount(c.count);
    Write("GDL.DAT", c.data);
    // A journal left from an earlier case would turn this case's problems into warnings.
    std::filesystem::remove(host_.folder() / "GDL.JNL");
    // The journal's first number, 2, matches the count of the case that uses it.
    if (c.journal) Write("GDL.JNL", SaveJournalText({2, 1, 3, "AB125"}));
    const auto results = Read();
    EXPECT_TRUE(results.readable);
    EXPECT_EQ(Numbers(results), c.exported);
    EXPECT_EQ(results.problems.size(), c.problems);
    EXPECT_EQ(results.warnings.size(), c.warnings);
    // Both lists are joined for the text search; the sizes checked above already tell which list
    // the lines belong to.
    std::string all;
    for (const auto& line : results.problems) all += line + "\n";
    for (const auto& line : results.warnings) all += line + "\n";
    EXPECT_THAT(all, HasSubstr(c.says));
  }
}

TEST_F(SavedResultsTest, AnIndexEntryThatDisagreesIsReported) {
  std::string index = Bytes("GDL.NDX");
  // The first index record holds the count, so the entry of sample 2 is record 3 and starts at 2 *
  // IndexRecordLength. The data record wins: all three samples are still exported.
  index.replace(2 * IndexRecordLength, 5, "ZZ999");
  Write("GDL.NDX", index);
  const auto results = Read();
  EXPECT_THAT(Numbers(results), ElementsAre(1, 2, 3));
  EXPECT_THAT(results.problems,
              ElementsAre("GDL.NDX record 3: names \"ZZ999\", GDL.DAT record 2 holds \"CD7\""));
}

// The files a whole sample session saved, as the program wrote them.
TEST(SavedResultsOfASessionTest, DecodesTheSessionsFiles) {
  const auto results = ReadSavedResults(SESSION_GOLDEN_DIR);
  EXPECT_TRUE(results.readable);
  EXPECT_THAT(results.problems, IsEmpty());
  ASSERT_EQ(results.samples.size(), 1u);
  const auto& sample = results.samples[0];
  EXPECT_EQ(sample.lab_number, "AB123");
  EXPECT_EQ(sample.sample_id, "S1");
  EXPECT_EQ(sample.operator_name, "Ann");
  EXPECT_EQ(sample.date_time, "2000-03-15T10:20:37");
  EXPECT_THAT(sample.sample_weight, Optional(10.0));
  // The five percentages add up to 100: 6.8 + 18.2 + 32.0 + 26.1 + 16.9.
  EXPECT_THAT(sample.phi_percent, ElementsAre(Optional(6.8), Optional(18.2), Optional(32.0),
                                              Optional(26.1), Optional(16.9)));
}

TEST_F(SavedResultsTest, MissingFiles) {
  // Without the index there is no count, so every data record is taken and the loss is reported
  // once. Without GDL.DAT nothing can be read.
  std::filesystem::remove(host_.folder() / "GDL.NDX");
  auto results = Read();
  EXPECT_TRUE(results.readable);
  EXPECT_THAT(Numbers(results), ElementsAre(1, 2, 3));
  EXPECT_THAT(results.problems, ElementsAre(HasSubstr("GDL.NDX: cannot be opened")));

  std::filesystem::remove(host_.folder() / "GDL.DAT");
  results = Read();
  EXPECT_FALSE(results.readable);
  EXPECT_THAT(results.samples, IsEmpty());
}

TEST_F(SavedResultsTest, AFolderInPlaceOfAFileIsSaidAsSuch) {
  std::filesystem::remove(host_.folder() / "GDL.DAT");
  // A path can exist and still not be a file, so the message has to give the system's reason and
  // not call the file missing.
  std::filesystem::create_directory(host_.folder() / "GDL.DAT");
  auto results = Read();
  EXPECT_FALSE(results.readable);
  EXPECT_THAT(results.problems, ElementsAre("GDL.DAT: Is a directory"));

  std::filesystem::remove(host_.folder() / "GDL.DAT");
  std::filesystem::remove(host_.folder() / "GDL.NDX");
  std::filesystem::create_directory(host_.folder() / "GDL.NDX");
  results = Read();
  // GDL.DAT is gone as well at this point, so the index message is looked for among the problems
  // instead of being expected alone.
  EXPECT_THAT(results.problems, ::testing::Contains(HasSubstr("GDL.NDX: Is a directory; ")));
}

}  // namespace
}  // namespace gdl::testing
