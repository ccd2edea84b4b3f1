// The terminal frontend on a pseudo-terminal of several sizes.
#include "platform/frontends/terminal/terminal_frontend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/frontends/terminal/tests/row_columns.h"
#include "platform/frontends/terminal/tests/terminal_screen.h"
#include "platform/status_notes.h"
#include "platform/testing/test_host.h"

namespace platform {
namespace {

using testing::ColumnOf;

constexpr char kKeysHelp[] = "F12 introduce the sample  Ctrl+C quit";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class TerminalFrontendTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (frontend_) frontend_->Stop();
    Notes().Post("run", "");
  }

  void Open(int columns, int rows, TerminalGraphics graphics = TerminalGraphics::Symbols,
            std::chrono::milliseconds passing_status = std::chrono::seconds(3)) {
    screen_ = std::make_unique<testing::TerminalScreen>(columns, rows);
    frontend_ = std::make_unique<TerminalFrontend>(
        test_host_.host(),
        TerminalOptions{graphics, screen_->device(), screen_->device(), passing_status});
    std::string error;
    ASSERT_TRUE(frontend_->Start(error)) << error;
    Show();
  }

  // Draws what changed and lets the pseudo-terminal deliver it.
  void Show() {
    frontend_->Refresh(true);
    screen_->Settle();
  }

  void PrintAt(int row, int column, const std::string& text) {
    test_host_.video().Locate(row, column);
    test_host_.video().Print(text);
  }

  testing::TestHost test_host_;
  std::unique_ptr<testing::TerminalScreen> screen_;
  std::unique_ptr<TerminalFrontend> frontend_;
};

TEST_F(TerminalFrontendTest, NoProgramRowIsEverCoveredByTheStatusLine) {
  struct Case {
    int columns, rows;
    int status_row;  // 0: in the title
  };
  for (const Case c : {Case{80, 25, 0}, Case{80, 26, 26}, Case{100, 30, 30}, Case{200, 60, 60}}) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    PrintAt(1, 1, "first row");
    PrintAt(25, 1, "last row");
    Notes().Post("run", "run 1:05  1300 points");
    Open(c.columns, c.rows);
    EXPECT_EQ(ColumnOf(screen_->Row(1), "first row"), 1);
    EXPECT_EQ(ColumnOf(screen_->Row(25), "last row"), 1);
    if (c.status_row == 0) {
      EXPECT_TRUE(Contains(screen_->Title(), "run 1:05  1300 points")) << screen_->Title();
      EXPECT_TRUE(Contains(screen_->Title(), kKeysHelp));
    } else {
      const std::string status = screen_->Row(c.status_row);
      EXPECT_EQ(ColumnOf(status, "run 1:05  1300 points"), 2) << status;
      EXPECT_TRUE(Contains(status, kKeysHelp)) << status;
    }
    // A new note shows at once, and only the status changes.
    screen_->TakeByteCount();
    Notes().Post("run", "run 1:06  1320 points");
    Show();
    EXPECT_TRUE(Contains(c.status_row ? screen_->Row(c.status_row) : screen_->Title(), "1:06"));
    EXPECT_LT(screen_->TakeByteCount(), 200u);
    frontend_->Stop();
  }
}

TEST_F(TerminalFrontendTest,
       AtExactly25RowsANewStatusShowsAWhileInRow25WhenTheProgramLeavesItBlank) {
  constexpr auto kPassing = std::chrono::milliseconds(400);
  PrintAt(1, 1, "first row");
  Notes().Post("run", "run 0:01  20 points");
  Open(80, 25, TerminalGraphics::Symbols, kPassing);
  EXPECT_EQ(ColumnOf(screen_->Row(25), "run 0:01  20 points"), 2) << screen_->Row(25);
  EXPECT_TRUE(Contains(screen_->Title(), "run 0:01"));

  // Its time over, the row is the program's again without any new change.
  std::this_thread::sleep_for(kPassing + std::chrono::milliseconds(100));
  frontend_->Refresh();
  screen_->Settle();
  EXPECT_FALSE(Contains(screen_->Row(25), "run 0:01")) << screen_->Row(25);

  // A program row is never covered: the next status goes to the title only.
  PrintAt(25, 1, "last row");
  Notes().Post("run", "run 0:02  40 points");
  Show();
  EXPECT_EQ(ColumnOf(screen_->Row(25), "last row"), 1) << screen_->Row(25);
  EXPECT_FALSE(Contains(screen_->Row(25), "0:02"));
  EXPECT_TRUE(Contains(screen_->Title(), "run 0:02")) << screen_->Title();
}

TEST_F(TerminalFrontendTest, ATooSmallTerminalSaysSoAndARedrawFollowsItsGrowth) {
  PrintAt(1, 1, "first row");
  Open(80, 24);
  bool said = false;
  for (int row = 1; row <= 24; ++row) said = said || Contains(screen_->Row(row), "needs 80x25");
  EXPECT_TRUE(said);
  EXPECT_FALSE(Contains(screen_->Row(1), "first row"));

  screen_->Resize(100, 30);
  std::raise(SIGWINCH);  // the kernel sends it to the terminal's foreground process
  frontend_->Sleep(sim::kMillisecond);
  screen_->Settle();
  EXPECT_EQ(ColumnOf(screen_->Row(1), "first row"), 1);
  EXPECT_TRUE(Contains(screen_->Row(30), kKeysHelp));
}

TEST_F(TerminalFrontendTest, TheGraphicsScreenFillsTheTerminalWithItsTextOnTop) {
  if (!GDL_WITH_CHAFA) GTEST_SKIP() << "built without the terminal's picture";
  VideoAdapter& video = test_host_.video();
  video.SetScreenMode(ScreenMode::Graphics);
  video.DrawLine(0, 0, 639, 349, 3);  // corner to corner, in screen pixels before a world is set
  PrintAt(25, 1, "PHI");
  Open(200, 60);
  // The picture is 157x59 cells from column 22: the diagonal runs from its
  // top left corner to its bottom right one.
  const auto drawn = [](const std::string& row) {
    std::vector<int> columns;
    int column = 1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) continue;
      if (row[i] != ' ') columns.push_back(column);
      ++column;
    }
    return columns;
  };
  const auto top = drawn(screen_->Row(1)), bottom = drawn(screen_->Row(59));
  ASSERT_FALSE(top.empty());
  ASSERT_FALSE(bottom.empty());
  EXPECT_LE(top.front(), 23);
  EXPECT_GE(bottom.back(), 176);
  // Row 25 of the program is terminal row 1 + 24 * 59 / 25 = 57, from the picture's left edge.
  EXPECT_EQ(ColumnOf(screen_->Row(57), "PHI"), 22) << screen_->Row(57);
}

TEST_F(TerminalFrontendTest, AKittyTerminalGetsTheGraphicsScreenAsOneImageAndTextAsText) {
  if (!GDL_WITH_CHAFA) GTEST_SKIP() << "built without the terminal's picture";
  const char* term = std::getenv("TERM");
  const std::string saved_term = term ? term : "";
  ::setenv("TERM", "xterm-kitty", 1);
  VideoAdapter& video = test_host_.video();
  PrintAt(1, 1, "first row");
  Open(100, 30, TerminalGraphics::Pixels);
  EXPECT_EQ(screen_->Received().find("\x1b_G"), std::string::npos) << "text stays text";
  EXPECT_EQ(ColumnOf(screen_->Row(1), "first row"), 1);
  video.SetScreenMode(ScreenMode::Graphics);
  video.DrawLine(0, 0, 639, 349, 3);
  Show();
  const std::string received = screen_->Received();
  // At the picture's corner: one image, replacing any earlier one.
  EXPECT_NE(received.find("\x1b_Ga=d,q=2\x1b\\\x1b[1;11H\x1b_G"), std::string::npos);
  if (term) {
    ::setenv("TERM", saved_term.c_str(), 1);
  } else {
    ::unsetenv("TERM");
  }
}

TEST_F(TerminalFrontendTest, NothingIsSentWhileNothingChanges) {
  Open(80, 25);
  PrintAt(2, 60, "1637");
  Show();
  screen_->TakeByteCount();
  // The program writes the same text again and again while it waits.
  for (int i = 0; i < 300; ++i) {
    PrintAt(2, 60, "1637");
    frontend_->Sleep(100 * sim::kMicrosecond);
  }
  screen_->Settle();
  EXPECT_EQ(screen_->TakeByteCount(), 0u);
  // One changed reading is that cell and its colour, not the screen.
  PrintAt(2, 60, "1638");
  Show();
  EXPECT_LT(screen_->TakeByteCount(), 40u);
}

TEST_F(TerminalFrontendTest, KeysArriveAndTheBeepRings) {
  Open(80, 25);
  screen_->Type("a");
  Host& host = test_host_.host();
  for (int i = 0; i < 200 && !host.HasKey(); ++i) frontend_->Sleep(sim::kMillisecond);
  ASSERT_TRUE(host.HasKey());
  EXPECT_EQ(host.PopKey(), "a");
  test_host_.video().Beep();
  Show();
  EXPECT_EQ(screen_->Bells(), 1);
}

TEST_F(TerminalFrontendTest, ShortSleepsAreNotRoundedUpToMilliseconds) {
  Open(80, 25);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) frontend_->Sleep(100 * sim::kMicrosecond);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(10));
  EXPECT_LT(took, std::chrono::milliseconds(80));
}

}  // namespace
}  // namespace platform
