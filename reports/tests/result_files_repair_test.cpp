/*
 * Checks that RepairResultFiles rebuilds GDL.NDX from the records in GDL.DAT, and that it reports
 * the reason and changes nothing when the data cannot serve for that. The fixture saves three
 * samples through the program itself and keeps the bytes of both files as the good state. Each
 * test then damages the files on disk, calls Repair() and compares the outcome's `agrees` and
 * `said`, and the files, with that state. The rounds of a table share one folder, so each round
 * first undoes what the one before it left.
 */
#include "reports/result_files_repair.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "reports/result_files_state.h"
#include "reports/save_journal.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Three samples the program saved: AB123, CD7 and AB124.
class RepairTest : public SavedSamplesTest {
 protected:
  RepairTest() {
    UseKnownSample();
    SampleInfo.LabDigits = "124";
    SaveResults();
    // Read only after the third save, so the good index is 36 bytes long: the 9-byte count record,
    // then AB123, CD7 and AB124 at 9 bytes each.
    index_ = FileText("GDL.NDX");
    data_ = FileText("GDL.DAT");
  }

  // Found by name prefix, so a copy under any number counts, not just damaged-1.
  long Copies() const {
    long copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(host_.folder()))
      if (entry.path().filename().string().starts_with("GDL.NDX.damaged-")) ++copies;
    return copies;
  }
  RepairOutcome Repair() const { return RepairResultFiles(platform::Folder()); }

  std::string index_;
  std::string data_;
};

// Each damage the count or the index can take is mended from GDL.DAT, and a
// second repair finds nothing to do and keeps no further copy.
TEST_F(RepairTest, TheIndexIsRebuiltFromTheDataAndASecondRepairChangesNothing) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;  // GDL.NDX from the good one
  };
  // The count takes bytes 0 to 4 and the entries start at byte 9, so CD7 stands at offset 18.
  // Replacing 5 bytes there renames it to ZZ999 with all lengths still right; cutting there leaves
  // a count of 3 over AB123 alone.
  const Case cases[] = {
      {"a count one low", [](std::string index) { return index.replace(0, 5, " 2   "); }},
      {"extra index records",
       [](const std::string& index) { return index + "ZZ9  OGDLZZ8  OGDL"; }},
      {"a count that is no number", [](std::string index) { return index.replace(0, 5, "abc  "); }},
      {"an entry naming another sample",
       [](std::string index) { return index.replace(18, 5, "ZZ999"); }},
      {"an index shorter than its count",
       [](const std::string& index) { return index.substr(0, 18); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only GDL.DAT stays, which no case here damages. A copy kept from the previous round would
    // raise Copies() to 2.
    for (const auto& entry : std::filesystem::directory_iterator(host_.folder()))
      if (entry.path().filename() != "GDL.DAT") std::filesystem::remove(entry.path());
    host_.WriteFile("GDL.NDX", c.damage(index_));
    auto outcome = Repair();
    EXPECT_TRUE(outcome.agrees);
    EXPECT_THAT(outcome.said, ElementsAre("GDL.NDX now counts 3 samples as GDL.DAT holds; the "
                                          "damaged file is kept as GDL.NDX.damaged-1"));
    // The copy must hold the damaged bytes exactly as they were found, so that replacing the index
    // loses nothing.
    EXPECT_EQ(FileText("GDL.NDX.damaged-1"), c.damage(index_));
    EXPECT_EQ(FileText("GDL.NDX"), index_);
    outcome = Repair();
    EXPECT_TRUE(outcome.agrees);
    EXPECT_THAT(outcome.said,
                ElementsAre("GDL.NDX and GDL.DAT agree on 3 samples, nothing to repair"));
    EXPECT_EQ(Copies(), 1);
  }
}

TEST_F(RepairTest, AMissingIndexIsRebuiltWithoutACopy) {
  // With no old index there is nothing to keep, which is why the message below ends without naming
  // a copy.
  std::filesystem::remove(host_.folder() / "GDL.NDX");
  const auto outcome = Repair();
  EXPECT_TRUE(outcome.agrees);
  EXPECT_THAT(outcome.said, ElementsAre("GDL.NDX now counts 3 samples as GDL.DAT holds"));
  EXPECT_EQ(FileText("GDL.NDX"), index_);
  EXPECT_EQ(Copies(), 0);
}

// What repair cannot mend it says, and leaves the files as they were.
TEST_F(RepairTest, WhatCannotBeRepairedIsSaidAndLeftAlone) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* says;
  };
  // DamageRecord(2, 94, ...) writes at byte 181 + 94 = 275, the date of CD7's record, where 13 is
  // no month. The garbage is 3 * 181 = 543 bytes, so the number of records still matches the count
  // and the missing mark is what gets reported.
  const Case cases[] = {
      {"GDL.DAT missing", [this] { std::filesystem::remove(host_.folder() / "GDL.DAT"); },
       "GDL.DAT is missing: GDL.NDX names 3 samples whose data is gone; nothing repaired "
       "(restore GDL.DAT from a copy)"},
      {"GDL.DAT a folder",
       [this] {
         std::filesystem::remove(host_.folder() / "GDL.DAT");
         std::filesystem::create_directory(host_.folder() / "GDL.DAT");
       },
       "GDL.DAT: Is a directory; nothing repaired"},
      {"a record the decoder rejects", [this] { DamageRecord(2, 94, "13452000"); },
       "cannot repair: GDL.DAT record 2: date \"13452000\" is not a month, day and year; "
       "skipped"},
      {"every record garbage",
       [this] { host_.WriteFile("GDL.DAT", std::string(3 * DataRecordLength, 'z')); },
       "cannot repair: GDL.DAT record 1: no \"GDL\" mark at offset 11; skipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all, because the folder case leaves a directory under this name. GDL.NDX is not put
    // back: it has to come through each round untouched.
    std::filesystem::remove_all(host_.folder() / "GDL.DAT");
    host_.WriteFile("GDL.DAT", data_);
    c.damage();
    const auto outcome = Repair();
    EXPECT_FALSE(outcome.agrees);
    EXPECT_THAT(outcome.said, ::testing::Contains(c.says));
    EXPECT_EQ(FileText("GDL.NDX"), index_);
    EXPECT_EQ(Copies(), 0);
  }
}

// An interrupted save is no damage: its ring goes back, its record beyond
// the count stays for the next save to write over.
TEST_F(RepairTest, AnInterruptedSaveKeepsItsRecordAndGetsItsRingBack) {
  // A fourth record beyond the count of 3. The journal tells of a save begun at 3 samples with the
  // ring at 3, and RawIndex.dat already names slot 1, as if that save had stopped halfway.
  host_.WriteFile("GDL.DAT", data_ + data_.substr(0, DataRecordLength));
  host_.WriteFile("RawIndex.dat", " 1 \r\n");
  host_.WriteFile("GDL.JNL", SaveJournalText({3, 1, 3, "AB104"}));
  const auto outcome = Repair();
  EXPECT_TRUE(outcome.agrees);
  EXPECT_THAT(outcome.said,
              ElementsAre("the save of AB104 was interrupted: RawIndex.dat is back at 3",
                          "GDL.NDX and GDL.DAT agree on 3 samples, nothing to repair"));
  EXPECT_EQ(FileText("RawIndex.dat"), " 3 \r\n");
  EXPECT_EQ(FileText("GDL.NDX"), index_);
  // All 724 bytes stay, and the journal with them: it marks record 4 as uncommitted, and without
  // it the next save would refuse the extra record.
  EXPECT_EQ(FileText("GDL.DAT").size(), 4 * DataRecordLength);
  EXPECT_TRUE(FileExists("GDL.JNL"));
}

}  // namespace
}  // namespace gdl::testing
