/*
 * Checks the bytes SaveResults puts into GDL.NDX and GDL.DAT, and when it refuses to write. Two
 * samples are set in the shared program data, and their expected records are spelled out field by
 * field, so a shifted or resized field shows up by its offset. The tests save into files that are
 * absent, sound, left by an interrupted save or damaged, then compare whole files or single
 * fields. Refusals arrive as platform::ServiceError and must leave both files as they were. The
 * last tests cover the number and date formats the records are built from.
 */
#include "reports/result_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/service_error.h"
#include "reports/record_fields.h"
#include "reports/save_journal.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

// A record from its fields in order, each checked against its offset.
struct Field {
  std::size_t offset;
  std::string text;
};

// Joins the texts in order; the offsets place nothing and only verify that the fields before each
// one add up. The lab number at 6 is 5 wide, for example, so the mark must start at 11. A wrong
// width is thus reported at the field after it, or by the total length if it is the last.
std::string Record(const std::vector<Field>& fields, std::size_t length) {
  std::string record;
  for (const auto& field : fields) {
    EXPECT_EQ(record.size(), field.offset) << "field \"" << field.text << "\"";
    record += field.text;
  }
  EXPECT_EQ(record.size(), length);
  return record;
}

const std::string kKnownRecord = Record(
    {
        {0, "      "},
        {6, "AB123"},
        {11, "GDL"},
        {14, "CORE 7 12-14CM  "},
        {30, "SHELF SANDS     "},
        {46, "HU99-021        "},
        {62, "Dr. Brown       "},
        {78, "J. Smith        "},
        {94, " 3052000"},
        {102, "14:05:09"},
        {110, " 25.5  "},
        {117, " 12.34 "},
        {124, " .5    "},
        {131, " 12.5"},  // gravel -5 phi first
        {136, " 25  "},
        {141, " 20  "},
        {146, " 30  "},
        {151, " 12.5"},
        {156, " 30  "},  // New 0 Phi
        {161, " 30  "},
        {166, " 20  "},
        {171, " 10  "},
        {176, " 10  "},
    },
    DataRecordLength);

// Lab number CD7, texts over 16 characters, no gravel fraction, and the
// widest weights the fields take.
void UseSecondSample() {
  SampleInfo.OperatorName = "Margaret Featherstonehaugh";
  SampleInfo.RequestedBy = "Geological Survey of Canada";
  SampleInfo.CruiseId = "";
  SampleInfo.ProjectId = "P";
  SampleInfo.SampleId = std::string("S-2");  // a move: GCC 12 -O3 warns falsely on the literal
  SampleInfo.LabLetters = "CD";
  SampleInfo.LabDigits = "7";
  // Its free format " 123.456" has 8 characters for a field of 7, so the blank in the sign
  // position is dropped.
  SampleInfo.SampleWeight = 123.456f;
  SampleInfo.CoarseWeight = 100;
  SampleInfo.SandWeight = 0;
  SampleInfo.HasGravel = 0;
  SampleInfo.GravelPercent = {0, 0, 0, 0, 0, 0};
  PhiPercent = {0, 0, 100, 0, 0, 0, 0};
  SetStamp("09:30:00", "12-01-1999");
}

// Both long names are cut to their first 16 characters, and the empty cruise is 16 blanks. Without
// gravel the five gravel fields still hold " 0   ", so the record keeps its length of 181 bytes.
const std::string kSecondRecord = Record(
    {
        {0, "      "},
        {6, "CD7  "},
        {11, "GDL"},
        {14, "S-2             "},
        {30, "P               "},
        {46, "                "},
        {62, "Geological Surve"},
        {78, "Margaret Feather"},
        {94, "12011999"},
        {102, "09:30:00"},
        {110, "123.456"},
        {117, " 100   "},
        {124, " 0     "},
        {131, " 0   "},
        {136, " 0   "},
        {141, " 0   "},
        {146, " 0   "},
        {151, " 0   "},
        {156, " 100 "},
        {161, " 0   "},
        {166, " 0   "},
        {171, " 0   "},
        {176, " 0   "},
    },
    DataRecordLength);

class ResultFilesTest : public ReportsTest {};

// The index is a 9-byte count record, 5 of them the number, followed by 9 bytes for each sample:
// the lab number padded to 5, then "OGDL". The second save rewrites the count in place and adds to
// the end of both files.
TEST_F(ResultFilesTest, FirstSaveCreatesBothFilesAndTheSecondAppends) {
  UseKnownSample();
  SaveResults();
  EXPECT_EQ(FileText("GDL.NDX"), " 1       AB123OGDL");
  EXPECT_EQ(FileText("GDL.DAT"), kKnownRecord);

  UseSecondSample();
  SaveResults();
  EXPECT_EQ(FileText("GDL.NDX"), " 2       AB123OGDLCD7  OGDL");
  EXPECT_EQ(FileText("GDL.DAT"), kKnownRecord + kSecondRecord);
}

// Only the 5-character number is rewritten; WXYZ has to survive. AB123 is also record 1 here, yet
// it is saved again as record 3, because the last counted sample is CD7.
TEST_F(ResultFilesTest, CountRecordKeepsItsLastFourBytes) {
  host_.WriteFile("GDL.NDX", " 2   WXYZAB123OGDLCD7  OGDL");
  host_.WriteFile("GDL.DAT", kKnownRecord + kSecondRecord);
  UseKnownSample();
  SaveResults();
  EXPECT_EQ(FileText("GDL.NDX"), " 3   WXYZAB123OGDLCD7  OGDLAB123OGDL");
}

// What an interrupted save leaves beyond the count (a whole or a partial
// record in either file) is written over while its journal says so; the
// records before it stay.
TEST_F(ResultFilesTest, UncommittedRecordsBeyondTheCountAreWrittenOver) {
  struct Case {
    const char* what;
    std::string index_tail;
    std::string data_tail;
  };
  const Case cases[] = {
      {"a data record", "", std::string(181, 'Z')},
      {"a data and an index record", "ZZ9  OGDL", std::string(181, 'Z')},
      {"half a data record", "", std::string(67, '\0')},
      {"half an index record", "ZZ9", ""},
  };
  for (const auto& c : cases) {
    host_.WriteFile("GDL.NDX", " 1       AB123OGDL" + c.index_tail);
    host_.WriteFile("GDL.DAT", kKnownRecord + c.data_tail);
    // The journal's count of 1 equals the one in GDL.NDX, which is what marks the tail as
    // uncommitted. Comparing whole files afterwards also proves that no byte of the tail is left
    // behind the new record.
    host_.WriteFile("GDL.JNL", SaveJournalText({1, 2, 1, "CD7"}));
    UseSecondSample();
    SaveResults();
    EXPECT_EQ(FileText("GDL.NDX"), " 2       AB123OGDLCD7  OGDL") << c.what;
    EXPECT_EQ(FileText("GDL.DAT"), kKnownRecord + kSecondRecord) << c.what;
  }
}

// Without the journal of an interrupted save, a record beyond the count is
// a committed sample whose count was damaged: the save refuses, with both
// numbers, and writes nothing.
TEST_F(ResultFilesTest, ARecordBeyondTheCountWithoutAJournalRefusesTheSave) {
  struct Case {
    const char* what;
    std::string index;
    std::string data;
    const char* says;
  };
  const Case cases[] = {
      {"a count one low", " 1       AB123OGDLCD7  OGDL", kKnownRecord + kSecondRecord,
       "GDL.NDX counts 1 sample, GDL.DAT holds 2 records"},
      {"an index record beyond the count", " 1       AB123OGDLCD7  OGDL", kKnownRecord,
       "GDL.NDX counts 1 sample, it holds 2 index records"},
  };
  // This is the very sample that record 1 holds, the last one counted. The refusal must therefore
  // come before the check that would take it for a repeated save and return quietly.
  UseKnownSample();
  for (const auto& c : cases) {
    host_.WriteFile("GDL.NDX", c.index);
    host_.WriteFile("GDL.DAT", c.data);
    try {
      SaveResults();
      // Reached only if the save went through; without it a missing refusal would pass unnoticed
      // here.
      ADD_FAILURE() << c.what << ": saved";
    } catch (const platform::ServiceError& refusal) {
      EXPECT_STREQ(refusal.what(), c.says) << c.what;
    }
    EXPECT_EQ(FileText("GDL.NDX"), c.index) << c.what;
    EXPECT_EQ(FileText("GDL.DAT"), c.data) << c.what;
  }
}

// The operator chose PRINT & SAVE again after a failure reported once the
// count had landed: the sample is counted once.
TEST_F(ResultFilesTest, TheLastCountedSampleIsNotSavedTwice) {
  UseKnownSample();
  // Nothing in the sample or its stamp changes between the two calls, so the second finds its own
  // record at the end and returns the same number, 1.
  EXPECT_EQ(SaveResults(), 1);
  EXPECT_EQ(SaveResults(), 1);
  EXPECT_EQ(FileText("GDL.NDX"), " 1       AB123OGDL");
  EXPECT_EQ(FileText("GDL.DAT"), kKnownRecord);
}

TEST_F(ResultFilesTest, CountFieldReadAsANumber) {
  struct Case {
    const char* count_field;
    long records;
    const char* new_count;
  };
  // "+2.4 " counts as 2, so the next count is 3. From 9998 the count reaches 9999, which with its
  // sign position fills all 5 characters.
  const Case cases[] = {
      {" 0   ", 0, " 1   "},
      {"+2.4 ", 2, " 3   "},
      {" 9998", 9998, " 9999"},
  };
  UseKnownSample();
  for (const auto& c : cases) {
    // The files must hold as many records as the count says, or the save would refuse. Filler
    // letters will do: for 9998 samples that makes 9 + 89982 bytes of index and 1809638 bytes of
    // data.
    host_.WriteFile("GDL.NDX", std::string(c.count_field) + "    " +
                                   std::string(static_cast<std::size_t>(c.records) * 9, 'x'));
    host_.WriteFile("GDL.DAT", std::string(static_cast<std::size_t>(c.records) * 181, 'y'));
    SaveResults();
    EXPECT_EQ(FileText("GDL.NDX").substr(0, 5), c.new_count) << c.count_field;
  }
}

// Values that cannot be stored refuse the whole save: neither file changes.
TEST_F(ResultFilesTest, SaveThatCannotBeStoredWritesNothing) {
  struct Case {
    const char* what;
    const char* count_record;
    Single sample_weight;
  };
  const Case cases[] = {
      {"the count record is full", " 9999    ", 25.5f},
      {"a negative count", "-3       ", 25.5f},
      {"a count past the field", "12345WXYZ", 25.5f},
      {"a count in exponent form", "1E+30    ", 25.5f},
      {"a weight too wide as a whole number", " 1       ", -1234567},
  };
  UseKnownSample();
  for (const auto& c : cases) {
    // Both files are written anew for each case, so the comparisons below see only what this save
    // did to them.
    host_.WriteFile("GDL.NDX", c.count_record);
    host_.WriteFile("GDL.DAT", "old");
    SampleInfo.SampleWeight = c.sample_weight;
    EXPECT_THROW(SaveResults(), platform::ServiceError) << c.what;
    EXPECT_EQ(FileText("GDL.NDX"), c.count_record) << c.what;
    EXPECT_EQ(FileText("GDL.DAT"), "old") << c.what;
  }
}

TEST(NumberField, TakesTheLastCharactersOfTheFreeFormatText) {
  struct Case {
    Single value;
    std::size_t width;
    std::optional<std::string> field;
  };
  // A text one character too long first gives up its sign blank: " 12.34" fits 5 as "12.34". After
  // that decimals go: -12.345 in 5 keeps one, as its minus sign takes a place. Rounding can carry,
  // so 99.996 becomes " 100 ". When the whole number with its minus sign is still too wide, as
  // -10000 is with 6 characters, there is no field at all.
  const Case cases[] = {
      {25.5f, 7, " 25.5  "},
      {123.456f, 7, "123.456"},
      {12.34f, 5, "12.34"},  // only the sign position is lost
      {12.5f, 7, " 12.5  "},
      {100, 5, " 100 "},
      {0.5f, 5, " .5  "},
      {0, 7, " 0     "},
      {-5.5f, 7, "-5.5   "},
      {9999, 5, " 9999"},
      {99999, 5, "99999"},
      // Too long: rounded to fewer decimals rather than losing leading digits.
      {1234.5678f, 7, "1234.57"},
      {12.345f, 5, "12.35"},
      {-12.345f, 5, "-12.3"},
      {99.99f, 5, "99.99"},
      {99.996f, 5, " 100 "},
      {0.000123f, 5, ".0001"},
      {-1234567, 7, std::nullopt},
      {-10000, 5, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberField(c.value, c.width), c.field) << c.value << " in " << c.width;
}

TEST_F(ResultFilesTest, MonthIsTheLastTwoCharactersOfItsFreeFormat) {
  struct Case {
    const char* date;
    const char* field;
  };
  // The free format of 12 is " 12" and of 3 is " 3", so the last two characters give "12" and "
  // 3". The day is copied as text and keeps its zero: 01-09-2001 becomes " 1092001".
  const Case cases[] = {
      {"03-15-2000", " 3152000"},
      {"12-01-1999", "12011999"},
      {"01-09-2001", " 1092001"},
  };
  for (const auto& c : cases) {
    // Each date must land in record 1, since offset 94 below is counted from the start of the
    // file. Removing a file that is not there yet, as in the first round, is no error.
    std::filesystem::remove(host_.folder() / "GDL.NDX");
    std::filesystem::remove(host_.folder() / "GDL.DAT");
    SetStamp("10:00:00", c.date);
    SaveResults();
    EXPECT_EQ(FileText("GDL.DAT").substr(94, 8), c.field) << c.date;
  }
}

}  // namespace
}  // namespace gdl::testing
