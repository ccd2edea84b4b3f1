#include "control/options_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "control/program_data.h"
#include "control/start_up.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"
#include "plot/screen_plot.h"

namespace gdl {
namespace {

// A settled run on the plot, ready for the key loop.
class OptionsMenuTest : public ::testing::Test {
 protected:
  void Start(const std::string& keys) {
    test_ = std::make_unique<platform::testing::TestHost>(keys);
    test_->WriteFile("RawIndex.dat", " 0 \r\n");
    Initialise();
    SampleInfo.OperatorName = "Ann";
    SampleInfo.LabLetters = "AB";
    SampleInfo.LabDigits = "123";
    SampleInfo.SampleId = "S1";
    SampleInfo.SampleWeight = 10;
    SampleInfo.CoarseWeight = 8;
    SampleInfo.SandWeight = 5;
    RunCounts.fill(EmptyMark);
    LastPoint = 1500;
    for (int i = 1; i <= LastPoint; ++i) {
      const double t = (i - 10) * 0.05;
      RunCounts[i] =
          static_cast<Integer>(i <= 10 ? 150 : 150 + std::lround(3000 * std::exp(-t / 12)));
    }
    platform::Screen().SetScreenMode(platform::ScreenMode::Graphics);
    ASSERT_TRUE(ScaleRun());
    ASSERT_TRUE(ComputePhi());
    DataSaved = 0;
    DrawPlotScreen();
    MenuWindow.Result = 0;
  }
  int Loop() {
    return test_->Run([] { PlotKeyLoop(); }, &message_);
  }
  bool Saved(const char* name) const { return std::filesystem::exists(test_->folder() / name); }

  std::unique_ptr<platform::testing::TestHost> test_;
  std::string message_;
};

TEST_F(OptionsMenuTest, EscClosesThePhiWindowAndASecondOpensTheMenu) {
  Start("until Phi Percentages\nkey Esc\nwait 1\nkey Esc\nuntil Select the action\nkey 8\n");
  EXPECT_EQ(Loop(), -1) << message_;  // RESTART leaves the loop
  EXPECT_EQ(test_->printed(), "");
  EXPECT_FALSE(Saved("GDL.DAT"));
  EXPECT_EQ(DataSaved, 0);
}

TEST_F(OptionsMenuTest, PrintAndSaveOnceThenNextSampleGoesStraightOn) {
  Start(
      "key Esc\nkey Esc\nuntil Select the action\nkey 2\nuntil Select the action\nkey 2\n"
      "until You have already saved data.\nuntil Select the action\nkey 9\n");
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_EQ(DataSaved, 1);
  EXPECT_TRUE(Saved("GDL.DAT"));
  EXPECT_TRUE(Saved("RawDat1.dat"));
  const std::string printed = test_->printed();
  EXPECT_EQ(printed.find("Lab Number"), printed.rfind("Lab Number")) << "printed once only";
}

TEST_F(OptionsMenuTest, QuitIsRefusedUntilTheRunIsSaved) {
  Start(
      "key Esc\nkey Esc\nuntil Select the action\nkey B\nuntil You have NOT saved data.\n"
      "until Select the action\nkey 3\nuntil Select the action\nkey b\n"
      "until You have NOT saved data.\nuntil Select the action\nkey 2\nuntil Select the action\n"
      "key B\n");
  EXPECT_EQ(Loop(), platform::kExitNormal) << message_;
  EXPECT_EQ(DataSaved, 1);
}

TEST_F(OptionsMenuTest, PrintAgainPrintsButSavesNothing) {
  Start("key Esc\nkey Esc\nuntil Select the action\nkey 3\nuntil Select the action\nkey 8\n");
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_NE(test_->printed().find("Lab Number"), std::string::npos);
  EXPECT_FALSE(Saved("GDL.DAT"));
  EXPECT_FALSE(Saved("RawDat1.dat"));
  EXPECT_EQ(DataSaved, 0);
}

TEST_F(OptionsMenuTest, NextSampleSavesAnUnsavedRun) {
  Start("key Esc\nkey Esc\nuntil Select the action\nkey 9\n");
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_EQ(DataSaved, 1);
  EXPECT_TRUE(Saved("GDL.DAT"));
}

TEST_F(OptionsMenuTest, ArrowsRescaleAndTheScaleChoicesSetTheExtent) {
  Start(
      "key Left\nwait 1\nkey Esc\nkey Esc\nuntil Select the action\nkey 6\nwait 1\nkey Esc\n"
      "key Esc\nuntil Select the action\nkey 8\n");
  const Integer before = PlotExtent;
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_NE(before, ScrollStep);
  EXPECT_EQ(PlotExtent, ScrollStep);
}

TEST_F(OptionsMenuTest, EnterOnThePlotShowsThePhiWindowAgain) {
  Start(
      "until Phi Percentages\nkey x\nwait 1\nkey y\nkey Enter\nwait 1\nuntil Phi Percentages\n"
      "key Esc\nkey Esc\nuntil Select the action\nkey 8\n");
  EXPECT_EQ(Loop(), -1) << message_;
}

TEST_F(OptionsMenuTest, FilterAfterSavingKeepsTheSavedResultsAndRefusesASecondSave) {
  Start(
      "key Esc\nkey Esc\nuntil Select the action\nkey 2\nuntil Select the action\nkey A\n"
      "until Phi Percentages\nkey Esc\nkey Esc\nuntil Select the action\nkey 2\n"
      "until You have already saved data.\nuntil Select the action\nkey 8\n");
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_EQ(std::filesystem::file_size(test_->folder() / "GDL.DAT") % 181, 0u);
  EXPECT_EQ(DataSaved, 1);
}

}  // namespace
}  // namespace gdl
