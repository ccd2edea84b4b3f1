#include "reports/rescue_file.h"

#include <gtest/gtest.h>

#include "reports/raw_data_files.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

class RescueFileTest : public ReportsTest {
 protected:
  ~RescueFileTest() override { HoldRecordedRun(false); }
};

TEST_F(RescueFileTest, OnlyAHeldRunThatIsNotSavedNeedsRescue) {
  UseKnownSample();
  LoadRun(std::vector<Integer>{10, 20, 30});
  DataSaved = 0;
  EXPECT_FALSE(HasUnsavedRun()) << "no run held by the menu";
  HoldRecordedRun(true);
  EXPECT_TRUE(HasUnsavedRun());
  DataSaved = 1;
  EXPECT_FALSE(HasUnsavedRun());
}

// While the run is taken and until the menu holds it, the points the board
// has filled are the run: the first empty entry ends them, and so does the
// end of the run; the previous sample's DataSaved does not count yet.
TEST_F(RescueFileTest, ARunBeingTakenIsRescuedUpToItsLastFilledPoint) {
  struct Case {
    const char* when;
    Integer last_point;  // LastPoint, the earlier sample's while the run is taken
    bool ended;
    Integer points;
  };
  const Case cases[] = {
      {"the wait, nothing taken yet", 900, false, 0},
      {"during the run", 900, false, 4},
      {"ended at point 3, the scan ahead of it", 3, true, 3},
      {"ended at point 6 after a failed conversion", 6, true, 4},
  };
  for (const Case& c : cases) {
    UseKnownSample();
    LoadRun(c.points == 0 ? std::vector<Integer>{} : std::vector<Integer>{10, 20, 30, 40});
    LastPoint = c.last_point;
    DataSaved = 1;
    NoteRunTaking();
    if (c.ended) NoteRunEnded();
    EXPECT_EQ(HasUnsavedRun(), c.points > 0) << c.when;
    EXPECT_EQ(RescuePoints(), c.points) << c.when;
    if (c.points == 0) continue;
    const std::string name = RescueUnsavedRun();
    EXPECT_EQ(FileText(name), RawDataText(c.points)) << c.when;
    EXPECT_FALSE(HasUnsavedRun()) << c.when << ": rescued once";
  }
}

// Named by the PC's date and time, never a ring file's name; a second
// rescue in the same second keeps the first.
TEST_F(RescueFileTest, TheRunGoesToAFileOfItsOwnInTheRawDataFormat) {
  UseKnownSample();
  LoadRun(std::vector<Integer>{10, 20, 30});
  HoldRecordedRun(true);
  EXPECT_EQ(WriteRescueFile(), "Rescue-20000315-102030.dat");
  EXPECT_EQ(WriteRescueFile(), "Rescue-20000315-102030-2.dat");
  EXPECT_EQ(FileText("Rescue-20000315-102030.dat"), RawDataText());
  EXPECT_EQ(FileText("Rescue-20000315-102030-2.dat"), RawDataText());
  EXPECT_FALSE(FileExists("RawDat1.dat"));
}

}  // namespace
}  // namespace gdl::testing
