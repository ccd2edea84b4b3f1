#include "control/start_up.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "control/sample_cycle.h"
#include "platform/display.h"
#include "platform/services.h"
#include "platform/testing/test_files.h"
#include "platform/testing/test_host.h"
#include "shared_data/program_data.h"

namespace gdl {
namespace {

TEST(Initialise, SetsTheConstantsDefaultsAndClassBoundaries) {
  platform::testing::TestHost test;
  Initialise();
  EXPECT_EQ(MinPoints, 1014);
  EXPECT_EQ(MaxPoints, 3614);
  EXPECT_EQ(ScrollStep, 361);
  EXPECT_EQ(SampleInfo.LabLetters + SampleInfo.LabDigits, "PLEASE ENTER");
  EXPECT_EQ(SampleInfo.DelayFactor, 10);
  EXPECT_FLOAT_EQ(ClassBoundary[1], 4.7f);
  EXPECT_FLOAT_EQ(ClassBoundary[13], 2000.5f);
  EXPECT_EQ(ErrorLines(1), "Incorrect information entered.");
  EXPECT_EQ(MenuFooter, " <Character> \x18 \x19 \x11\xC4\xD9 or use mouse ");
}

using platform::testing::ReadFile;

TEST(Title, ShowsTheScreenAsksForThePrinterAndSetsThePageLength) {
  const auto dump =
      std::filesystem::temp_directory_path() / ("gdl-title-" + std::to_string(::getpid()) + ".txt");
  platform::testing::TestHost test("until When done\ndump " + dump.string() + "\nline\n");
  Initialise();
  // The date line comes from the stamp taken in Initialise, not at the title.
  test.host().machine().Spend(65 * sim::kSecond);
  EXPECT_EQ(test.Run([&] { Title(); }), -1);
  const std::string golden = std::string(GDL_SOURCE_DIR) + "/control/tests/golden/title.txt";
  const std::string shown = ReadFile(dump);
  std::filesystem::remove(dump);
  if (shown != ReadFile(golden)) {
    std::ofstream(golden + ".actual", std::ios::binary) << shown;
    ADD_FAILURE() << "the title screen differs from " << golden << "; see " << golden << ".actual";
  }
  EXPECT_EQ(test.printed(), std::string("\x1b"
                                        "C") +
                                '\0' + "\x0b\r\n");
  EXPECT_EQ(test.Row(1), "");
}

TEST(Title, HelpTextBreaksAtColumn80BetweenWords) {
  ASSERT_GT(TitleHelpText.size(), 160u);
  for (std::size_t column : {80u, 160u}) {
    EXPECT_TRUE(TitleHelpText[column - 1] == ' ' || TitleHelpText[column] == ' ')
        << "a word runs across column " << column;
  }
  EXPECT_LE(MakerLine.size() + 14, 80u);
  EXPECT_EQ(MakerLine.substr(MakerLine.size() - 8), "04/13/94");
}

TEST(ResetSample, ClearsThePerSampleFieldsAndKeepsTheOthers) {
  platform::testing::TestHost test;
  SampleInfo.OperatorName = "Ann";
  SampleInfo.RequestedBy = "Bob";
  SampleInfo.CruiseId = "C1";
  SampleInfo.ProjectId = "P1";
  SampleInfo.DelayFactor = 4;
  SampleInfo.LabLetters = "AB";
  SampleInfo.LabDigits = "123";
  SampleInfo.SampleId = "S-1";
  SampleInfo.SampleWeight = 10;
  SampleInfo.CoarseWeight = 8;
  SampleInfo.SandWeight = 5;
  SampleInfo.GravelPercent = {0, 20, 20, 20, 20, 20};
  ResetSample();
  EXPECT_EQ(SampleInfo.LabLetters + SampleInfo.LabDigits, "PLEASE ENTER");
  EXPECT_EQ(SampleInfo.SampleId, "PLEASE ENTER");
  EXPECT_EQ(SampleInfo.SampleWeight + SampleInfo.CoarseWeight + SampleInfo.SandWeight, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(SampleInfo.GravelPercent[k], 0);
  EXPECT_EQ(SampleInfo.OperatorName, "Ann");
  EXPECT_EQ(SampleInfo.RequestedBy, "Bob");
  EXPECT_EQ(SampleInfo.CruiseId, "C1");
  EXPECT_EQ(SampleInfo.ProjectId, "P1");
  EXPECT_EQ(SampleInfo.DelayFactor, 4);
  EXPECT_EQ(platform::Screen().Mode(), platform::ScreenMode::Text);
}

}  // namespace
}  // namespace gdl
