#include "console/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "console/window_setup.h"
#include "platform/display.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"
#include "shared_data/program_data.h"

namespace gdl {
namespace {

using platform::testing::TestHost;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

LineArray Lines(std::initializer_list<std::string> texts) {
  LineArray lines;
  lines.Lines = texts;
  return lines;
}

WindowRecord MenuRecord() {
  WindowRecord w{KindMenu, 1, 3, 5, 14, 1, 7, 1, 15, 0, 14, 1, 14, 1, 0};
  return w;
}

// The attribute of the cell at row, column (from 1) of the displayed text page.
int AttributeAt(TestHost& test, int row, int column) {
  return test.video()
      .Text(test.video().DisplayedPage())[static_cast<std::size_t>((row - 1) * 80 + column - 1)]
      .attribute;
}

TEST(WindowOpen, DrawsTheFrameLinesAndCentredTitleOnTheNextPage) {
  TestHost test;
  SetUpWindowRecords();
  platform::Screen().Print("underneath");
  WindowOpen(ErrorWindow, ErrorLines, ErrorTitle, "");
  EXPECT_EQ(ErrorWindow.Result, 0);
  EXPECT_EQ(test.video().DisplayedPage(), 1);
  EXPECT_EQ(test.Row(1), "underneath");
  EXPECT_EQ(test.Row(2),
            std::string(39, ' ') + "┌" + Repeat("─", 12) + " ERROR " + Repeat("─", 13) + "┐");
  EXPECT_EQ(test.Row(3), std::string(39, ' ') + "│ Incorrect information entered. │");
  EXPECT_EQ(test.Row(4), std::string(39, ' ') + "│ Please re-enter.               │");
  EXPECT_EQ(test.Row(7), std::string(39, ' ') + "│" + std::string(32, ' ') + "│");
  EXPECT_EQ(test.Row(8), std::string(39, ' ') + "└" + Repeat("─", 32) + "┘");
  EXPECT_EQ(AttributeAt(test, 2, 40), 0x1E);  // frame 14 on 1
  EXPECT_EQ(AttributeAt(test, 3, 42), 0x1F);  // text 15 on 1
  WindowClose();
  EXPECT_EQ(test.video().DisplayedPage(), 0);
  EXPECT_EQ(test.Row(2), "");
  WindowClose();  // page 0 displayed: nothing happens
  EXPECT_EQ(test.video().DisplayedPage(), 0);
}

TEST(WindowOpen, SevenNestedWindowsFitAndTheEighthEndsTheProgram) {
  TestHost test;
  SetUpWindowRecords();
  for (int i = 1; i <= 7; ++i) WindowOpen(InfoWindow, InfoLines, InfoTitle, "");
  EXPECT_EQ(test.video().DisplayedPage(), 7);
  EXPECT_EQ(test.Run([] { WindowOpen(InfoWindow, InfoLines, InfoTitle, ""); }),
            platform::kExitFatalError);
  EXPECT_EQ(test.video().DisplayedPage(), 0);
  EXPECT_EQ(test.video().DrawnPage(), 0);
}

TEST(WindowOpen, FatalErrorsPrintTheirMessageOnPage0) {
  const struct {
    const char* name;
    WindowRecord record;
    LineArray lines;
    const char* message;
  } cases[] = {
      {"lower bound", WindowRecord{0, 1, 2, 2},
       [] {
         LineArray l(2);
         l.LowerBound = 0;
         return l;
       }(),
       "Error: Windows - text array dimensioned incorrectly"},
      {"no lines", WindowRecord{0, 1, 2, 2}, LineArray(0),
       "Error: Windows - text array dimensioned incorrectly"},
      {"too wide", WindowRecord{0, 1, 2, 60}, Lines({std::string(20, 'x')}),
       "Error: Windows - part of window is off screen"},
      {"too low", WindowRecord{0, 1, 20, 1}, Lines({"a", "b", "c", "d", "e"}),
       "Error: Windows - part of window is off screen"},
      {"row 0", WindowRecord{0, 1, 0, 1}, Lines({"a"}),
       "Error: Windows - part of window is off screen"},
      {"edge", WindowRecord{0, 3, 2, 2}, Lines({"a"}), "Error: Windows - Edge line type incorrect"},
      {"hot keys", WindowRecord{KindMenu, 1, 2, 2}, Lines({"A", "a"}),
       "Error: Windows - No unique character"},
  };
  for (const auto& c : cases) {
    TestHost test;
    platform::Screen().Locate(12, 1);
    WindowRecord record = c.record;
    EXPECT_EQ(test.Run([&] { WindowOpen(record, c.lines, "", ""); }), platform::kExitFatalError)
        << c.name;
    EXPECT_EQ(test.video().DisplayedPage(), 0) << c.name;
    EXPECT_NE(test.video().DisplayedText().find(c.message), std::string::npos) << c.name;
  }
}

TEST(WindowOpen, WaitKeyWindowsReturnTheKeyCode) {
  TestHost test("wait 1\nkey Down\n");
  SetUpWindowRecords();
  WindowRecord record = PhiWindow;
  WindowOpen(record, PhiLines, PhiTitle, PhiFooter);
  EXPECT_EQ(record.Result, 20480);
}

TEST(Menu, KeysMoveTheHighlightAndChooseALine) {
  const struct {
    const char* keys;
    Integer start;
    Integer result;
  } cases[] = {
      {"key Enter\n", 0, 1},
      {"key Enter\n", 4, 1},  // the last line starts on line 1
      {"key Enter\n", 3, 3},
      {"key Enter\n", -1, 1},
      {"key Down\nkey Down\nkey Enter\n", 1, 3},
      {"key Up\nkey Enter\n", 1, 1},
      {"key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", 1, 4},
      {"key Esc\n", 2, -1},
      {"key x\nkey b\n", 1, 2},  // x is no hot key; lower case counts as upper
      {"key C\n", 1, 3},
  };
  for (const auto& c : cases) {
    TestHost test(c.keys);
    WindowRecord record = MenuRecord();
    record.Result = c.start;
    WindowOpen(record, Lines({"Apple", "Banana", "Cherry", "Date"}), " Fruit ", "");
    EXPECT_EQ(record.Result, c.result) << c.keys << " from " << c.start;
  }
}

TEST(Menu, OnlyTheChangedLinesAreRedrawnInHighlightColours) {
  TestHost test("key Down\nwait 1\nsnap /dev/null\n");
  WindowRecord record = MenuRecord();
  // Stop on the script running out, with the menu still up.
  EXPECT_EQ(test.Run([&] {
    WindowOpen(record, Lines({"Apple", "Banana"}), "", "");
  }),
            platform::kExitScriptEnded);
  EXPECT_EQ(AttributeAt(test, 4, 7), 0x17);  // line 1 back in text colours
  EXPECT_EQ(AttributeAt(test, 5, 7), 0x0F);  // line 2 highlighted 15 on 0
}

TEST(Menu, LinesThatBeginAlikeTakeTheirNextFreeCharacter) {
  TestHost text_keys("key .\n");
  WindowRecord record = MenuRecord();
  WindowOpen(record, Lines({"1. One", "1. Two"}), "", "");
  EXPECT_EQ(record.Result, 2);

  // On the graphics screen only digits and letters are looked up.
  TestHost graphic_keys("key .\nkey 1\n");
  platform::Screen().SetScreenMode(platform::ScreenMode::Graphics);
  record = MenuRecord();
  WindowOpenGraphic(record, Lines({"1. One", "1. Two"}), "", "");
  EXPECT_EQ(record.Result, 1);
}

TEST(Menu, MouseMotionSumsPast17MickeysAndTheButtonWins) {
  const struct {
    const char* keys;
    Integer result;
  } cases[] = {
      {"mouse 0 18\nwait 0.2\nkey Enter\n", 2},
      {"mouse 0 17\nwait 0.2\nkey Enter\n", 1},
      {"mouse 0 10\nwait 0.2\nmouse 0 10\nwait 0.2\nkey Enter\n", 2},
      {"mouse 0 40\nwait 0.2\nmouse 0 -18\nwait 0.2\nkey Enter\n", 1},
      {"wait 0.2\nbutton down\nkey Esc\n", 1},
  };
  for (const auto& c : cases) {
    TestHost test(c.keys);
    WindowRecord record = MenuRecord();
    WindowOpen(record, Lines({"Apple", "Banana", "Cherry"}), "", "");
    EXPECT_EQ(record.Result, c.result) << c.keys;
  }
}

TEST(WindowOpenGraphic, ForcesItsColoursIntoTheRecord) {
  TestHost test;
  SetUpWindowRecords();
  platform::Screen().SetScreenMode(platform::ScreenMode::Graphics);
  WindowOpenGraphic(InfoWindow, InfoLines, InfoTitle, "");
  const WindowRecord& r = InfoWindow;
  EXPECT_EQ((std::array<Integer, 10>{r.FrameFg, r.FrameBg, r.TextFg, r.TextBg, r.HighFg, r.HighBg,
                                     r.TitleFg, r.TitleBg, r.FootFg, r.FootBg}),
            (std::array<Integer, 10>{1, 0, 1, 0, 3, 0, 3, 0, 3, 0}));
  WindowClose();
  EXPECT_EQ(test.Run([] {
    WindowOpenGraphic(InfoWindow, InfoLines, InfoTitle, "");
    WindowOpenGraphic(InfoWindow, InfoLines, InfoTitle, "");
  }),
            platform::kExitFatalError);
}

TEST(WindowOpenGraphic, ThePanelFillsTheScreenAndCentresItsTitleOn81) {
  TestHost test;
  SetUpWindowRecords();
  platform::Screen().SetScreenMode(platform::ScreenMode::Graphics);
  PlotTitle = " SAMPLE AB123 - S1 ";
  PlotFooter = " Use ESC to terminate sampling ";
  WindowOpenGraphic(PlotWindow, PlotLines, PlotTitle, PlotFooter);
  const std::string top = test.Row(1);
  const auto title_at = (81 - static_cast<int>(PlotTitle.size())) / 2;
  EXPECT_EQ(top.substr(0, 3), "╔");
  EXPECT_EQ(test.Row(24).substr(0, 3), "╚");
  EXPECT_NE(top.find(PlotTitle), std::string::npos);
  // Every frame character is three bytes of UTF-8 before the title.
  EXPECT_EQ(top.find(PlotTitle), static_cast<std::size_t>((title_at - 1) * 3));
  EXPECT_NE(test.Row(24).find(PlotFooter), std::string::npos);
  EXPECT_EQ(PlotWindow.Result, 0);
}

TEST(ShowInputError, BeepsForAboutASecondThenRestoresItsLines) {
  TestHost test;
  SetUpWindowRecords();
  ErrorLines(1) = "Run not saved.";
  const auto before = test.host().machine().Now();
  ShowInputError();
  EXPECT_EQ(test.video().Beeps(), 1);
  EXPECT_NEAR(sim::ToSeconds(test.host().machine().Now() - before), 1.05, 0.1);
  EXPECT_EQ(test.video().DisplayedPage(), 0);
  EXPECT_EQ(ErrorLines(1), "Incorrect information entered.");
}

}  // namespace
}  // namespace gdl
