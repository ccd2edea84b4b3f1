/*
 * Plays scripted keys into PlotKeyLoop and checks what is left behind: printer text, files,
 * DataSaved and PlotExtent. Loop() gives -1 when the key loop returns by itself, through RESTART
 * or NEXT SAMPLE, and an exit code when the program is ended. In the scripts the menu keys 1 to 9
 * are the items of that number, A is item 10 (filter) and B is item 11 (quit). Esc usually comes
 * twice, once to close the phi window and once to open the menu.
 */
#include "control/options_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "control/tests/options_menu_fixture.h"
#include "platform/host/host.h"
#include "platform/program_exit.h"
#include "shared_data/program_data.h"

namespace gdl {
namespace {

// The first Esc becomes the phi window's Result, which is no arrow and so leads to the key wait;
// the second is read there and opens the menu.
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

// Item 3 between the two refusals prints but leaves DataSaved at 0, so the second quit is refused
// as well. Only item 2 sets it to 1, and the last B then ends the program.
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

// Ends the session once the printer has more copies than the test expects,
// so a menu that chooses again and again fails quickly.
class CopyLimit : public platform::InputSource {
 public:
  CopyLimit(const platform::testing::TestHost& test, std::size_t copies)
      : test_(test), copies_(copies) {}
  void Pump() override {
    if (Copies(test_.printed()) > copies_) throw platform::ProgramExit{99, "printed again"};
  }
  bool Exhausted() const override { return true; }
  // Counts reports by their "Lab Number" heading; the search resumes one character after each
  // find.
  static std::size_t Copies(const std::string& printed) {
    std::size_t copies = 0;
    for (auto at = printed.find("Lab Number"); at != std::string::npos;
         at = printed.find("Lab Number", at + 1))
      ++copies;
    return copies;
  }

 private:
  const platform::testing::TestHost& test_;
  std::size_t copies_;
};

// The button chooses when it goes down; held, in the menu that PRINT AGAIN
// opens again at once, it chooses nothing more.
TEST_F(OptionsMenuTest, AClickOnPrintAgainPrintsOnceHoweverLongItIsHeld) {
  // One short click and one long hold. The two Down keys move from item 1 to item 3, PRINT AGAIN,
  // before the button goes down.
  for (const char* held : {"0.05", "0.6"}) {
    Start(std::string("key Esc\nkey Esc\nuntil Select the action\nkey Down\nkey Down\nwait 0.2\n"
                      "button down\nwait ") +
          held + "\nbutton up\nwait 1\nuntil Select the action\nkey 8\n");
    CopyLimit limit(*test_, 1);
    test_->host().AddInputSource(&limit);
    EXPECT_EQ(Loop(), -1) << held << " s: " << message_;
    EXPECT_EQ(CopyLimit::Copies(test_->printed()), 1u) << held << " s";
  }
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
  // Taken after the first drawing and before any key, to show that the extent did not already
  // equal ScrollStep; otherwise the last check would prove nothing about item 6.
  const Integer before = PlotExtent;
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_NE(before, ScrollStep);
  EXPECT_EQ(PlotExtent, ScrollStep);
}

// Keys without a meaning on the plot go through the dispatch back to the key wait. Enter reopens
// the phi window, so two more Escs are needed to reach the menu.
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
  // A data record takes 181 bytes, so a remainder of 0 means GDL.DAT holds whole records only.
  EXPECT_EQ(std::filesystem::file_size(test_->folder() / "GDL.DAT") % 181, 0u);
  EXPECT_EQ(DataSaved, 1);
}

}  // namespace
}  // namespace gdl
