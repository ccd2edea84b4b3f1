#include "console/window_setup.h"

#include "shared_data/program_data.h"

namespace gdl {

namespace {

WindowRecord Record(Integer kind, Integer edge, Integer row, Integer col, Integer frame_fg,
                    Integer frame_bg, Integer text_fg, Integer text_bg, Integer high_fg,
                    Integer high_bg, Integer title_fg, Integer title_bg, Integer foot_fg,
                    Integer foot_bg) {
  return WindowRecord{kind,    edge,    row,      col,      frame_fg, frame_bg, text_fg, text_bg,
                      high_fg, high_bg, title_fg, title_bg, foot_fg,  foot_bg,  0};
}

}  // namespace

void SetUpWindowRecords() {
  ErrorWindow = Record(KindShow, 1, 2, 40, 14, 1, 15, 1, 0, 0, 14, 1, 14, 1);
  PhiWindow = Record(KindWaitKey, 2, 7, 8, 11, 0, 14, 0, 0, 0, 11, 1, 11, 1);
  MenuWindow = Record(KindMenu, 2, 7, 15, 14, 7, 0, 7, 15, 0, 14, 7, 14, 7);
  PlotWindow = Record(KindPanel, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  InfoWindow = Record(KindShow, 1, 2, 40, 14, 1, 15, 1, 0, 0, 14, 1, 14, 1);

  ErrorLines = LineArray(5);
  ErrorLines(1) = "Incorrect information entered.";
  ErrorLines(2) = "Please re-enter.";
  PhiLines = LineArray(17);
  PhiLines(1) = "This window waits for the user to press";
  PhiLines(2) = "any key before continuing.  The key code";
  PhiLines(3) = "is passed back to the calling program.";
  MenuLines = LineArray(11);
  MenuLines(1) = "1. REPLOT - Oops, I need to look again. ";
  MenuLines(2) = "2. PRINT & SAVE. Everything looks good.";
  MenuLines(3) = "3. PRINT AGAIN. I need another copy.";
  MenuLines(4) = "4. PRINT SCREEN. High resolution printout.";
  MenuLines(5) = "5. OVERPLOT. Plot prior data over these (3 Max).";
  MenuLines(6) = "6. PLOT MAXIMUM SCALE - fully expanded";
  MenuLines(7) = "7. PLOT MINIMUM SCALE - Out to 4 Phi +";
  MenuLines(8) = "8. RESTART - Throw out data. Sample no good";
  MenuLines(9) = "9. NEXT SAMPLE. All done, ready for next sample.";
  MenuLines(10) = "A. FILTER - Filter noise and recalculate Phi%.";
  MenuLines(11) = "B. QUIT - Exit to system.";
  PlotLines = LineArray(20);
  InfoLines = LineArray(5);
  InfoLines(1) = "Dummy Info.";
  InfoLines(2) = "Dummy Info.";

  ErrorTitle = " ERROR ";
  PhiTitle = " Phi Percentages ";
  PhiFooter = " Press any key to continue. ";
  MenuTitle = " Select the action you wish to take. ";
  MenuFooter = std::string(" <Character> ") + "\x18 \x19 " + "\x11\xC4\xD9" + " or use mouse ";
  PlotTitle = " This is the plot window ";
  PlotFooter = "";
  InfoTitle = " INFORMATION ";
}

}  // namespace gdl
