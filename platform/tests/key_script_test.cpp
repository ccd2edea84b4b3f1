#include "platform/frontends/headless/key_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/service_error.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"
#include "platform/video/screen_image.h"

namespace platform {
namespace {

TEST(KeyScript, ParsesEveryStepAndNamesTheBadLine) {
  const auto parsed = ParseKeyScript(
      "# a comment\nline hello\nline\ntext ab\nkey Esc\nkey Up\nkey F1\nwait 2.5\nuntil Ready\n"
      "dump out.txt\nsnap out.png\nintroduce\nmouse 0 -18\nbutton down\n");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.steps.size(), 13u);
  EXPECT_EQ(parsed.steps[0].text, "hello\r");
  EXPECT_EQ(parsed.steps[1].text, "\r");
  EXPECT_EQ(parsed.steps[4].text, std::string("\0H", 2));
  EXPECT_EQ(parsed.steps[5].text, std::string("\0;", 2));
  EXPECT_EQ(parsed.steps[6].seconds, 2.5);
  EXPECT_EQ(parsed.steps[11].dy, -18);
  // A lone blank cannot be written after "key ": it has a name.
  EXPECT_EQ(ParseKeyScript("key Space\n").steps.at(0).text, " ");
  for (const char* bad :
       {"key Nope\n", "wait soon\n", "until\n", "fly\n", "mouse 1\n", "button left\n"}) {
    EXPECT_NE(ParseKeyScript(std::string("line ok\n") + bad).error.find("line 2"),
              std::string::npos)
        << bad;
  }
}

TEST(KeyScript, TypedLinesReachLineInputAndEditing) {
  testing::TestHost test("text abX\nkey Backspace\nline c\n");
  EXPECT_EQ(Keys().ReadLine(), "abc");
  EXPECT_EQ(test.Row(1), "abc");
}

TEST(KeyScript, RunningOutStopsAWaitingProgramWithStatus3) {
  testing::TestHost test("line one\n");
  EXPECT_EQ(test.Run([] {
    Keys().ReadLine();
    Keys().ReadLine();
  }),
            kExitScriptEnded);
}

TEST(KeyScript, WaitHoldsTheNextKeysBackInEmulatedTime) {
  testing::TestHost test("wait 3\nkey x\n");
  const auto before = test.host().machine().Now();
  EXPECT_EQ(Keys().ReadWaiting(), "x");
  const double waited = sim::ToSeconds(test.host().machine().Now() - before);
  EXPECT_GE(waited, 3.0);
  EXPECT_LT(waited, 3.1);
}

TEST(KeyScript, UntilWaitsForTheScreenAndFailsAfter900Seconds) {
  testing::TestHost shown("until READY\nkey y\n");
  Screen().Print("READY");
  EXPECT_EQ(Keys().ReadWaiting(), "y");

  testing::TestHost never("until NEVER\nkey y\n");
  std::string message;
  EXPECT_EQ(never.Run([] { Keys().ReadWaiting(); }, &message), kExitUntilFailed);
  EXPECT_NE(message.find("NEVER"), std::string::npos);
  EXPECT_GE(sim::ToSeconds(never.host().machine().Now()), 900);
}

// `until` reads the displayed page's characters as a person reads them.
TEST(KeyScript, UntilMatchesGlyphsOnOneRowOfTheDisplayedPage) {
  struct Case {
    const char* until;
    bool graphics;
    const char* printed;  // code page bytes from `row`, column 77
    bool found;
    int row = 1;
  };
  for (const Case& c : {
           Case{"╔═ t", false, "\xC9\xCD t", true}, Case{"AB", true, "AB", true},
           Case{"ABCDE", false, "ABCDE", false},  // wraps onto row 2
           Case{"€", false, "?", false},          // not on the code page
           Case{"WXYZ", true, "WXYZ", true, 25},
           Case{"YZ!", true, "WXYZ", false, 25},  // the last cell of the page
           Case{"Z  ", true, "Z", true, 25},      // cells never written read as blanks
       }) {
    testing::TestHost test(std::string("until ") + c.until + "\nkey y\n");
    if (c.graphics) Screen().SetScreenMode(ScreenMode::Graphics);
    Screen().Locate(c.row, 77);
    Screen().Print(c.printed);
    const int status = test.Run([] { Keys().ReadWaiting(); });
    EXPECT_EQ(status, c.found ? -1 : kExitUntilFailed) << c.until;
  }
}

// After its first look an `until` reads again only the rows that changed:
// text that comes by any way the screen can change must still be seen.
TEST(KeyScript, UntilSeesTextThatComesAfterItsFirstLook) {
  struct Case {
    const char* how;
    void (*before)();  // before the first look
    void (*after)();   // between it and the next
  };
  const auto nothing = [] {};
  for (const Case& c : {
           Case{"printed", nothing, [] { Screen().Print("READY"); }},
           Case{"a page switch", [] { Screen().SetPages(1, 0), Screen().Print("READY"); },
                [] { Screen().SetPages(1, 1); }},
           Case{"a page copy",
                [] { Screen().SetPages(1, 0), Screen().Print("READY"), Screen().SetPages(0, 0); },
                [] { Screen().CopyPage(1, 0); }},
           Case{"graphics text",
                [] { Screen().SetScreenMode(ScreenMode::Graphics), Screen().Locate(12, 1); },
                [] { Screen().Print("READY"); }},
       }) {
    testing::TestHost test("until READY\nkey y\n");
    c.before();
    EXPECT_EQ(Keys().ReadPending(), "") << c.how;
    c.after();
    EXPECT_EQ(test.Run([] { EXPECT_EQ(Keys().ReadWaiting(), "y"); }), -1) << c.how;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(KeyScript, PicturesOfAPageThatIsNotDisplayed) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("gdl-snap-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto shown = folder / "shown.png", hidden = folder / "hidden.png";
  testing::TestHost test("snap " + shown.string() + "\nsnap-page 1 " + hidden.string() +
                         "\nsnap-page 7 " + (folder / "none.png").string() + "\n");
  Screen().SetScreenMode(ScreenMode::Graphics);
  Screen().SetPages(1, 0);
  Screen().SetPixel(0, 0, 3);
  EXPECT_THROW(test.host().Pump(), ServiceError);  // the graphics screen has no page 7
  EXPECT_FALSE(FileBytes(shown).empty());
  EXPECT_NE(FileBytes(shown), FileBytes(hidden));
  EXPECT_EQ(RenderPage(test.video(), nullptr, 1).At(0, 0), kGraphicsPalette[3]);
  EXPECT_EQ(RenderScreen(test.video(), nullptr).At(0, 0), kGraphicsPalette[0]);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
