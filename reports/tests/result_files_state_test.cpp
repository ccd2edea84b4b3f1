#include "reports/result_files_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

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
};

TEST_F(ResultFilesStateTest, ComparesTheCountWithTheRecordsPresent) {
  struct Case {
    const char* what;
    std::optional<std::string> count_record;  // nothing: no GDL.NDX
    long entries, records;
    std::optional<long> count;
    const char* problem;  // "" when a save may go on
  };
  const Case cases[] = {
      {"no result files", std::nullopt, 0, 0, 0, ""},
      {"agreeing files", " 3       ", 3, 3, 3, ""},
      {"an interrupted save", " 3       ", 4, 4, 3, ""},
      {"an interrupted save, data only", " 3       ", 3, 4, 3, ""},
      {"a count that is no number", "abc      ", 3, 3, std::nullopt,
       "GDL.NDX: the sample count holds no number (GDL.NDX holds 3 index records, GDL.DAT 3 "
       "data records)"},
      {"a blank count", "         ", 2, 2, std::nullopt,
       "GDL.NDX: the sample count holds no number (GDL.NDX holds 2 index records, GDL.DAT 2 "
       "data records)"},
      {"a truncated count record", " 3  ", 0, 3, std::nullopt,
       "GDL.NDX: the sample count holds no number (GDL.NDX holds 0 index records, GDL.DAT 3 "
       "data records)"},
      {"a count below the records", " 1       ", 1, 3, 1,
       "GDL.NDX counts 1 sample, GDL.DAT holds 3 records"},
      {"a count above the records", " 5       ", 5, 3, 5,
       "GDL.NDX counts 5 samples, GDL.DAT holds 3 records"},
      {"an index shorter than its count", " 3       ", 1, 3, 3,
       "GDL.NDX counts 3 samples, it holds 1 index record"},
      {"no GDL.NDX beside data", std::nullopt, 0, 2, 0,
       "GDL.NDX counts 0 samples, GDL.DAT holds 2 records"},
      {"a negative count", "-1       ", 0, 0, -1,
       "GDL.NDX counts -1 samples (GDL.NDX holds 0 index records, GDL.DAT 0 data records)"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(host_.folder() / "GDL.NDX");
    std::filesystem::remove(host_.folder() / "GDL.DAT");
    WriteFiles(c.count_record, c.entries, c.records);
    const auto state = InspectResultFiles(platform::Folder());
    EXPECT_EQ(state.count, c.count) << c.what;
    EXPECT_EQ(state.index_entries, c.entries) << c.what;
    EXPECT_EQ(state.data_records, c.records) << c.what;
    EXPECT_EQ(state.problem, c.problem) << c.what;
  }
}

TEST_F(ResultFilesStateTest, RepairCountsTheDataRecordsAndKeepsTheDamagedIndex) {
  WriteFiles("abc  WXYZ", 2, 3);
  const std::string damaged = FileText("GDL.NDX");
  EXPECT_EQ(RepairResultCount(platform::Folder()),
            "GDL.NDX now counts 3 samples as GDL.DAT holds; the damaged file is kept as "
            "GDL.NDX.damaged-1");
  EXPECT_EQ(FileText("GDL.NDX.damaged-1"), damaged);
  // The missing index record repeats its data record's lab number.
  EXPECT_EQ(FileText("GDL.NDX"), " 3   WXYZL1   OGDLL2   OGDLL3   OGDL");
  EXPECT_EQ(InspectResultFiles(platform::Folder()).problem, "");
  EXPECT_EQ(RepairResultCount(platform::Folder()),
            "GDL.NDX and GDL.DAT agree on 3 samples, nothing to repair");
}

TEST_F(ResultFilesStateTest, RepairRebuildsAMissingIndex) {
  WriteFiles(std::nullopt, 0, 2);
  EXPECT_EQ(RepairResultCount(platform::Folder()), "GDL.NDX now counts 2 samples as GDL.DAT holds");
  EXPECT_EQ(FileText("GDL.NDX"), " 2       L1   OGDLL2   OGDL");
}

}  // namespace
}  // namespace gdl::testing
