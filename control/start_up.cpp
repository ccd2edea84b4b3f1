/*
 * Sets up the program's shared state once, then shows the title screen. Initialise must run first:
 * Title prints the date stamp it takes, and the sample cycle relies on its time step and point
 * limits. Title holds the program until the operator has pressed Enter, since the printer set-up
 * that follows counts on the paper being in place.
 */
#include "control/start_up.h"

#include "console/window_setup.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "shared_data/program_data.h"

namespace gdl {

// Each row is padded to 80 characters: the double space before "requested." and the four spaces
// before "which" push those words to the start of the next row. A change of wording needs new
// padding.
const std::string TitleHelpText =
    "Please answer query questions with 'Y' for Yes, 'N' for No, or the information  requested. "
    "You may also just hit the 'Enter' key to accept the default reply    which is contained "
    "within square brackets, i.e. [ BLA ].";

const std::string MakerLine = "Sedimentology Laboratory Software  Tel. (555) 010-2231  04/13/94";

namespace {

constexpr int kShadedRows = 15;
constexpr char kShade = static_cast<char>(178);
constexpr int kShadeForeground = 9;
constexpr int kTitleBackground = 1;
constexpr int kBannerForeground = 15;
constexpr int kDateForeground = 14;
constexpr int kPlainForeground = 7;
constexpr int kPlainBackground = 0;

}  // namespace

void Initialise() {
  SetUpWindowRecords();
  TimeStep = 0.05f;
  SampleInfo.DelayFactor = 10;
  // These three go in this order: both point limits come from TimeStep, and ScrollStep comes from
  // MaxPoints.
  MinPoints = ComputeMinPoints(TimeStep);
  MaxPoints = ComputeMaxPoints(TimeStep);
  ScrollStep = ComputeScrollStep(MaxPoints);
  SampleInfo.LabLetters = "PLEASE ";
  SampleInfo.LabDigits = "ENTER";
  for (int k = 1; k <= ClassCount; ++k) ClassBoundary[k] = ClassTimes[k] + 0.5f;
  TakeDateStamp();
  platform::Screen().ClearScreen();
}

void Title() {
  auto& screen = platform::Screen();
  screen.SetScreenMode(platform::ScreenMode::Text);
  screen.SetPages(0, 0);
  screen.ClearScreen();

  screen.SetColor(kShadeForeground, kTitleBackground);
  for (int row = 0; row < kShadedRows; ++row) {
    screen.Print(std::string(80, kShade));
    screen.NewLine();
  }
  screen.SetColor(kBannerForeground, kTitleBackground);
  screen.Locate(6, 10);
  screen.Print(" GDL Data Logging Program   Version VERUZA2V " + VersionText);
  screen.Locate(7, 15);
  screen.Print(MakerLine);
  screen.SetColor(kDateForeground, kTitleBackground);
  screen.Locate(9, 25);
  screen.Print(" " + DateStamp.TimeText + "   " + MonthNames.at(DateStamp.MonthNumber) + " " +
               DateStamp.DayText + ", " + DateStamp.YearText + " ");

  screen.SetColor(kPlainForeground, kPlainBackground);
  // Row 17 lies below the 15 shaded rows, so the help text leaves the banner whole.
  screen.Locate(17, 1);
  screen.Print(TitleHelpText);
  screen.NewLine();
  screen.NewLine();
  screen.Print("Please set printer to proper 'Top Of Form' then turn it ON.");
  screen.NewLine();
  screen.Print("When done, please hit 'Enter ' ");
  platform::Keys().ReadLine();

  // Page length of 11 inches from here: the operator has just set the top of form.
  platform::Print().Write(std::string("\x1b"
                                      "C") +
                          '\0' + "\x0b\r\n");
  screen.ClearScreen();
}

}  // namespace gdl
