#include "plot/screen_print.h"

#include <string>

#include "platform/display.h"
#include "plot/printer_plot.h"
#include "plot/tests/plot_test_support.h"

namespace gdl::testing {
namespace {

constexpr std::size_t LineBytes = 4 + 640 + 2;
constexpr int Lines = 44;  // 350 rows, eight to a line; the last line has six
constexpr std::size_t HeadBytes = 3;

class ScreenPrintTest : public PlotTest {
 protected:
  ScreenPrintTest() { host_.video().SetScreenMode(platform::ScreenMode::Graphics); }

  // The pins printed for screen column x of print line `line`.
  int Pins(int line, int x) const {
    return static_cast<unsigned char>(
        host_.printed()[HeadBytes + static_cast<std::size_t>(line) * LineBytes + 4 +
                        static_cast<std::size_t>(x)]);
  }
};

TEST_F(ScreenPrintTest, DisplayedGraphicsPagePrintsAsBitImageThenThePageEnds) {
  auto& video = host_.video();
  video.SetPixel(0, 0, 1);
  video.SetPixel(100, 9, 2);
  video.SetPixel(100, 15, 3);
  video.SetPixel(639, 349, 3);
  video.SetPages(1, 0);
  video.SetPixel(300, 100, 3);  // on the page not displayed

  PrintScreen();

  const std::string& bytes = host_.printed();
  ASSERT_EQ(bytes.size(), HeadBytes + Lines * LineBytes + 2 + 3);
  EXPECT_EQ(bytes.substr(0, HeadBytes), std::string("\x1B"
                                                    "A\x08"));
  for (int line = 0; line < Lines; ++line) {
    const std::size_t at = HeadBytes + static_cast<std::size_t>(line) * LineBytes;
    EXPECT_EQ(bytes.substr(at, 4), std::string("\x1B"
                                               "L\x80\x02"))
        << "line " << line;
    EXPECT_EQ(bytes.substr(at + 644, 2), "\r\n") << "line " << line;
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("\x1B"
                                                        "2\x0C\x1B@"));

  EXPECT_EQ(Pins(0, 0), 0x80);     // any attribute but the background is a dot
  EXPECT_EQ(Pins(1, 100), 0x41);   // rows 9 and 15, the second and last of rows 8 to 15
  EXPECT_EQ(Pins(43, 639), 0x04);  // row 349, the sixth of the last line
  EXPECT_EQ(Pins(12, 300), 0);
  // The page drawn on is given back.
  EXPECT_EQ(video.DrawnPage(), 1);
  EXPECT_EQ(video.DisplayedPage(), 0);
}

TEST_F(ScreenPrintTest, TextScreenEndsThePageOnly) {
  host_.video().SetScreenMode(platform::ScreenMode::Text);
  PrintScreen();
  EXPECT_EQ(host_.printed(), std::string("\x0C\x1B@"));
}

}  // namespace
}  // namespace gdl::testing
