#include "reports/result_files_state.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services.h"
#include "reports/save_journal.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

// The journal a save of AB104 into slot 1 leaves when it began at `count`
// samples with RawIndex.dat naming 3.
std::string JournalAt(long count) {
  return SaveJournalText({count, 1, 3, "AB104"});
}

class ResultFilesStateTest : public ReportsTest {
 protected:
  // GDL.NDX from its count record and `entries` index records; GDL.DAT of
  // `records` data records, each telling its number by its lab letters.
  void WriteFiles(const std::optional<std::string>& count_record, long entries, long records) {
    if (count_record) {
      std::string index = *count_record;
      for (long i = 1; i <= entries; ++i) {
        // Appended: GCC 12 -O3 warns falsely (-Wrestrict) on "L" + string.
        index += "L";
        index += std::to_string(i);
        index += "   OGDL";
      }
      host_.WriteFile("GDL.NDX", index);
    }
    std::string data;
    for (long i = 1; i <= records; ++i) {
      std::string record = "      L" + std::to_string(i) + "   GDL";
      record.resize(181, ' ');
      data += record;
    }
    if (records > 0) host_.WriteFile("GDL.DAT", data);
  }
  void Clear() {
    for (const char* name : {"GDL.NDX", "GDL.DAT", "GDL.JNL", "RawIndex.dat"})
      std::filesystem::remove_all(host_.folder() / name);
  }
};

TEST_F(ResultFilesStateTest, ComparesTheCountWithTheRecordsPresent) {
  struct Case {
    const char* what;
    std::optional<std::string> count_record;  // nothing: no GDL.NDX
    long entries, records;
    std::optional<long> journal;  // the count the journal's save began at
    std::optional<long> count;
    const char* problem;  // "" when a save may go on
  };
  const Case cases[] = {
      {"no result files", std::nullopt, 0, 0, std::nullopt, 0, ""},
      {"agreeing files", " 3       ", 3, 3, std::nullopt, 3, ""},
      {"an interrupted save", " 3       ", 4, 4, 3, 3, ""},
      {"an interrupted save, data only", " 3       ", 3, 4, 3, 3, ""},
      {"an interrupted save that wrote nothing yet", " 3       ", 3, 3, 3, 3, ""},
      {"a save that committed before its journal went", " 4       ", 4, 4, 3, 4, ""},
      {"a count one low", " 3       ", 4, 4, std::nullopt, 3,
       "GDL.NDX counts 3 samples, GDL.DAT holds 4 records"},
      {"an index record beyond the count", " 3       ", 4, 3, std::nullopt, 3,
       "GDL.NDX counts 3 samples, it holds 4 index records"},
      {"a journal of another count", " 3       ", 4, 4, 1, 3,
       "GDL.JNL: a save begun at 1 sample, GDL.NDX counts 3"},
      {"two records beyond an interrupted save", " 3       ", 5, 5, 3, 3,
       "GDL.NDX counts 3 samples, GDL.DAT holds 5 records"},
      {"a count that is no number", "abc      ", 3, 3, std::nullopt, std::nullopt,
       "GDL.NDX: the sample count holds no number (GDL.NDX holds 3 index records, GDL.DAT 3 "
       "data records)"},
      {"a blank count", "         ", 2, 2, std::nullopt, std::nullopt,
       "GDL.NDX: the sample count holds no number (GDL.NDX holds 2 index records, GDL.DAT 2 "
       "data records)"},
      {"a truncated count record", " 3  ", 0, 3, std::nullopt, std::nullopt,
       "GDL.NDX: the sample count holds no number (GDL.NDX holds 0 index records, GDL.DAT 3 "
       "data records)"},
      {"a count below the records", " 1       ", 1, 3, std::nullopt, 1,
       "GDL.NDX counts 1 sample, GDL.DAT holds 3 records"},
      {"a count above the records", " 5       ", 5, 3, std::nullopt, 5,
       "GDL.NDX counts 5 samples, GDL.DAT holds 3 records"},
      {"a count in exponent form, as it stands", "1E+30    ", 2, 2, std::nullopt, 1000000000,
       "GDL.NDX counts 1E+30 samples, GDL.DAT holds 2 records"},
      {"an index shorter than its count", " 3       ", 1, 3, std::nullopt, 3,
       "GDL.NDX counts 3 samples, it holds 1 index record"},
      {"no GDL.NDX beside data", std::nullopt, 0, 2, std::nullopt, 0,
       "GDL.NDX counts 0 samples, GDL.DAT holds 2 records"},
      {"a negative count", "-1       ", 0, 0, std::nullopt, -1,
       "GDL.NDX counts -1 samples (GDL.NDX holds 0 index records, GDL.DAT 0 data records)"},
  };
  for (const auto& c : cases) {
    Clear();
    WriteFiles(c.count_record, c.entries, c.records);
    if (c.journal) host_.WriteFile("GDL.JNL", JournalAt(*c.journal));
    const auto state = InspectResultFiles(platform::Folder());
    EXPECT_EQ(state.count, c.count) << c.what;
    EXPECT_EQ(state.index_entries, c.entries) << c.what;
    EXPECT_EQ(state.data_records, c.records) << c.what;
    EXPECT_EQ(state.problem, c.problem) << c.what;
  }
}

// A file that is there and cannot be read is named with the system's reason.
TEST_F(ResultFilesStateTest, AnUnreadableFileIsNamedWithTheReason) {
  struct Case {
    const char* folder;   // made a folder
    const char* journal;  // GDL.JNL's bytes, or nothing
    const char* problem;
    bool journal_pipe = false;  // GDL.JNL made a named pipe
  };
  const std::string too_long(200, 'x');
  const Case cases[] = {
      {"GDL.NDX", nullptr, "GDL.NDX: Is a directory"},
      {"GDL.DAT", nullptr, "GDL.DAT: Is a directory"},
      {"GDL.JNL", nullptr, "GDL.JNL: Is a directory"},
      {nullptr, "count 3\r\n", "GDL.JNL: not a save journal (9 bytes)"},
      {nullptr, too_long.c_str(), "GDL.JNL: not a save journal (200 bytes)"},
      // Read without waiting for a writer that never comes.
      {nullptr, nullptr, "GDL.JNL: Input/output error", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    Clear();
    WriteFiles(" 2       ", 2, 2);
    if (c.folder) {
      std::filesystem::remove(host_.folder() / c.folder);
      std::filesystem::create_directory(host_.folder() / c.folder);
    }
    if (c.journal) host_.WriteFile("GDL.JNL", c.journal);
    if (c.journal_pipe) {
      ASSERT_EQ(::mkfifo((host_.folder() / "GDL.JNL").c_str(), 0600), 0);
    }
    EXPECT_EQ(InspectResultFiles(platform::Folder()).problem, c.problem);
  }
}

// The program's start, and a save before its first byte, undo an
// interrupted save in the ring; the journal stays while it marks a record
// beyond the count, which the next save writes over.
TEST_F(ResultFilesStateTest, RecoveryPutsTheRingBackAndDropsAJournalThatMarksNothing) {
  struct Case {
    const char* what;
    const char* count_record;
    long entries, records;
    const char* ring_after;
    bool journal_kept;
  };
  // Each journal is of a save begun at 3 samples with RawIndex.dat at 3,
  // which had moved the ring on to 1.
  const Case cases[] = {
      {"killed after the ring moved on", " 3       ", 4, 4, " 3 \r\n", true},
      {"killed before any record", " 3       ", 3, 3, " 3 \r\n", false},
      {"the count landed, the journal did not go", " 4       ", 4, 4, " 1 \r\n", false},
  };
  for (const auto& c : cases) {
    Clear();
    WriteFiles(c.count_record, c.entries, c.records);
    host_.WriteFile("RawIndex.dat", " 1 \r\n");
    host_.WriteFile("GDL.JNL", JournalAt(3));
    RecoverInterruptedSave(platform::Folder());
    EXPECT_EQ(FileText("RawIndex.dat"), c.ring_after) << c.what;
    EXPECT_EQ(FileExists("GDL.JNL"), c.journal_kept) << c.what;
    EXPECT_EQ(InspectResultFiles(platform::Folder()).problem, "") << c.what;
  }
}

}  // namespace
}  // namespace gdl::testing
