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

// Named by the PC's date and time, never a ring file's name; a second
// rescue in the same second keeps the first.
TEST_F(RescueFileTest, TheRunGoesToAFileOfItsOwnInTheRawDataFormat) {
  UseKnownSample();
  LoadRun(std::vector<Integer>{10, 20, 30});
  EXPECT_EQ(WriteRescueFile(), "Rescue-20000315-102030.dat");
  EXPECT_EQ(WriteRescueFile(), "Rescue-20000315-102030-2.dat");
  EXPECT_EQ(FileText("Rescue-20000315-102030.dat"), RawDataText());
  EXPECT_EQ(FileText("Rescue-20000315-102030-2.dat"), RawDataText());
  EXPECT_FALSE(FileExists("RawDat1.dat"));
}

}  // namespace
}  // namespace gdl::testing
