/*
 * Runs the sampling code on a simulated board with a scripted signal and scripted keys. Each test
 * calls Start, SamplingSetUp and AwaitSample in that order, goes on to Sampling when the end of
 * the run matters, and then checks the global run data, the screen rows or the status line. The
 * state under test is global, so Start sets it afresh, and each test closes with StopAndRestore.
 */
#include "acquisition/sampling_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "acquisition/device_operations.h"
#include "control/start_up.h"
#include "platform/clock.h"
#include "platform/program_exit.h"
#include "platform/status_notes.h"
#include "platform/testing/test_host.h"
#include "shared_data/program_data.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"

namespace gdl {
namespace {

// The program on a simulated board of type 91 with the tube of a scenario.
class SamplingRunTest : public ::testing::Test {
 protected:
  // The host is made first because the file and the board are both put into it. The same
  // configuration text serves for both, so the board agrees with the file that OpenDevice names.
  void Start(const std::string& scenario_text, const std::string& keys) {
    test_ = std::make_unique<platform::testing::TestHost>(keys);
    const std::string reza = "1 \\T=91 \\B=300 \\V=5\r\n";
    test_->WriteFile("REZA.DAT", reza);
    auto parsed = sim::ParseScenario(scenario_text);
    ASSERT_TRUE(std::holds_alternative<sim::Scenario>(parsed));
    hardware_ = std::make_unique<sim::InstalledHardware>(
        sim::PopulateMachine(test_->host().machine(), reza, std::get<sim::Scenario>(parsed)));
    Initialise();
    SampleInfo.OperatorName = "Ann";
    SampleInfo.LabLetters = "AB";
    SampleInfo.LabDigits = "123";
    SampleInfo.SampleId = "S1";
    // These outlive a test. From 0 and a baseline of 100, the first pass of the wait compares 100
    // with an older reading of 0 and a prior one of 100; the rise shows over only one of them, so
    // the wait goes on.
    PriorReading = OlderReading = 0;
    LoadRun(std::vector<Integer>{});  // every entry EmptyMark, as BeginSample leaves them
    OpenDevice();
  }

  // Declared before the hardware, so the host is destroyed after the board that was built into its
  // machine.
  std::unique_ptr<platform::testing::TestHost> test_;
  std::unique_ptr<sim::InstalledHardware> hardware_;
};

TEST_F(SamplingRunTest, ARiseOfMoreThan20CountsOverBothReadingsStartsTheRun) {
  Start("baseline 100\nnoise 0\nrise 21\nintroduce after 3\n", "");
  SamplingSetUp();
  EXPECT_EQ(PlotTitle, " SAMPLE AB123 - S1 ");
  EXPECT_NE(test_->Row(2).find("Waiting for sample introduction Ann ..."), std::string::npos);
  ASSERT_EQ(AwaitSample(), AwaitOutcome::Introduced);
  // StartRun copies the ten recent readings oldest first, which puts the newest in entry 10 and
  // the one before it in entry 9.
  EXPECT_EQ(RunCounts[9], 100);
  EXPECT_EQ(RunCounts[10], 121);        // the reading that showed the rise
  EXPECT_NE(RunCounts[11], EmptyMark);  // the scan has been filling for a second
  StopAndRestore();
}

// A name long enough to wrap the waiting line onto row 3 leaves none of it behind.
TEST_F(SamplingRunTest, TheIntroductionErasesTheWholeWaitingLine) {
  Start("baseline 100\nnoise 0\nrise 21\nintroduce after 3\n", "");
  // The waiting text is then 32 + 60 + 4 = 96 characters, more than the 70 blanks of the usual
  // erase, so only the measured length clears it all.
  SampleInfo.OperatorName = std::string(60, 'N');
  SamplingSetUp();
  ASSERT_NE(test_->Row(3).find("NNN ..."), std::string::npos) << "the line wraps";
  ASSERT_EQ(AwaitSample(), AwaitOutcome::Introduced);
  for (const int row : {2, 3}) {
    EXPECT_EQ(test_->Row(row).find('N'), std::string::npos) << test_->Row(row);
    EXPECT_EQ(test_->Row(row).find("..."), std::string::npos) << test_->Row(row);
  }
  StopAndRestore();
}

TEST_F(SamplingRunTest, ARiseOf20DoesNotAndEscLeavesTheWait) {
  // The comparison is strict: 120 is not greater than 100 + 20.
  Start("baseline 100\nnoise 0\nrise 20\nintroduce after 3\n", "wait 8\nkey Esc\n");
  SamplingSetUp();
  EXPECT_EQ(AwaitSample(), AwaitOutcome::Escaped);
  EXPECT_EQ(LastPoint, 0);
  // StartRun is what copies the recent readings into the run, and it is not reached after Esc.
  for (int i = 0; i < RunEntries; ++i) ASSERT_EQ(RunCounts[i], EmptyMark) << i;
  StopAndRestore();
}

TEST_F(SamplingRunTest, ARunBackAtItsLevelEndsAtMinPointsAtTheEarliest) {
  // The signal is back at the baseline after 20 s; the run still goes on to point 1014.
  Start(
      "baseline 100\nnoise 0\nrise 2000\nintroduce after 3\nfines-end 20\n"
      "classes 50 50 0 0 0 0 0 0 0 0 0\n",
      "");
  SamplingSetUp();
  ASSERT_EQ(AwaitSample(), AwaitOutcome::Introduced);
  Sampling();
  // Without noise the baseline repeats exactly and is not above entry 1, so both conditions for
  // the return hold at the first point where they are tested.
  EXPECT_EQ(LastPoint, MinPoints);
  StopAndRestore();
}

TEST_F(SamplingRunTest, ASignalThatNeverReturnsEndsAfterPoint3615) {
  Start("baseline 100\nnoise 0\nrise 2000\nintroduce after 3\nfines-end 1000\n", "");
  SamplingSetUp();
  ASSERT_EQ(AwaitSample(), AwaitOutcome::Introduced);
  Sampling();
  // The limit is tested as greater than MaxPoints, after the point has been shown, so the run
  // takes one point more.
  EXPECT_EQ(LastPoint, MaxPoints + 1);
  StopAndRestore();
}

TEST_F(SamplingRunTest, TheStatusLineTellsHowLongTheRunHasGoneAndItsPoints) {
  Start("baseline 100\nnoise 0\nrise 2000\nintroduce after 3\nfines-end 1000\n",
        "wait 40\nkey Esc\n");
  std::string last_note;
  // Sampling clears the note as it returns, so the last text has to be caught at a refresh during
  // the run.
  test_->host().SetRefresh([&] {
    if (!platform::Notes().Line().empty()) last_note = platform::Notes().Line();
  });
  SamplingSetUp();
  ASSERT_EQ(AwaitSample(), AwaitOutcome::Introduced);
  Sampling();
  std::smatch note;
  ASSERT_TRUE(std::regex_match(last_note, note, std::regex("run 0:(\\d\\d)  (\\d+) points")))
      << last_note;
  // The seconds count from before StartRun's one-second pause and are cut to whole numbers, hence
  // the tolerance of 1.5 below.
  const int seconds = std::stoi(note[1]), points = std::stoi(note[2]);
  EXPECT_NEAR(points, LastPoint, 1);
  // A point at each tick of the time-of-day clock, counted from the introduction.
  EXPECT_NEAR(seconds, points / platform::kTicksPerSecond, 1.5);
  EXPECT_GT(seconds, 30);
  EXPECT_EQ(platform::Notes().Line(), "") << "the note goes with the run";
  StopAndRestore();
}

}  // namespace
}  // namespace gdl
