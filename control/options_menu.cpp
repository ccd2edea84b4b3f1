#include "control/options_menu.h"

#include <string>

#include "analysis/noise_filter.h"
#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "console/fault_window.h"
#include "console/key_codes.h"
#include "console/windows.h"
#include "control/sample_cycle.h"
#include "platform/service_error.h"
#include "plot/printer_plot.h"
#include "plot/screen_plot.h"
#include "reports/raw_data_files.h"
#include "reports/rescue_file.h"
#include "reports/run_record.h"
#include "reports/sample_report.h"
#include "reports/sample_save.h"
#include "shared_data/program_data.h"

namespace gdl {

Integer OptionsMenuChoice = 0;

namespace {

enum class Choice : Integer {
  Replot = 1,
  PrintAndSave = 2,
  PrintAgain = 3,
  PrintScreenChoice = 4,
  Overplot = 5,
  MaximumScale = 6,
  MinimumScale = 7,
  Restart = 8,
  NextSample = 9,
  Filter = 10,
  Quit = 11,
};

// Where the loop goes next.
enum class Step { Drawn, PhiView, KeyWait, Dispatch, Menu, Leave };

void Notice(const std::string& title, const std::string& first, const std::string& second) {
  InfoTitle = title;
  InfoLines(1) = first;
  InfoLines(2) = second;
  WindowOpenGraphic(InfoWindow, InfoLines, InfoTitle, "");
}

void Refuse(const std::string& why) {
  ErrorLines(1) = why;
  ErrorLines(2) = "Please select another option";
  ShowInputErrorGraphic();
}

// A printer or file that failed: the operator sees why, fixes it and
// chooses again; the run stays in memory unsaved.
void Failed(const char* what, const platform::ServiceError& error) {
  ShowFault(what, error.what(), "Fix it, then choose again.");
}

// PRINT & SAVE; NEXT SAMPLE keeps the notice up while the files are written.
// The printout comes first so that a printer fault leaves nothing saved;
// true once the run is saved.
bool PrintAndSave(bool for_next_sample) {
  Notice(" PLOTTING ", "Plotting to Printer.", "Please Wait.");
  bool notice_open = true;
  try {
    PrintSampleReport();
    PrintPhiTable();
    PrinterPlot();
    if (!for_next_sample) {
      WindowClose();
      notice_open = false;
    }
    SaveSample();
  } catch (const platform::ServiceError& error) {
    if (notice_open) WindowClose();
    Failed("PRINT & SAVE failed, the run is kept:", error);
    return false;
  }
  if (notice_open) WindowClose();
  DataSaved = 1;
  return true;
}

void PrintAgain() {
  Notice(" PLOTTING ", "Re-Plotting to Printer.", "Please Wait.");
  try {
    PrintSampleReport();
    PrintPhiTable();
    PrinterPlot();
  } catch (const platform::ServiceError& error) {
    WindowClose();
    Failed("PRINT AGAIN failed:", error);
    return;
  }
  WindowClose();
}

void PrintTheScreen() {
  Notice(" PRINT SCREEN ", "This will take several minutes", "Please wait while printing.");
  PauseOneSecond();
  PauseOneSecond();
  // Closed first, so the notice is not part of the print.
  WindowClose();
  try {
    PrintScreen();
  } catch (const platform::ServiceError& error) {
    Failed("PRINT SCREEN failed:", error);
  }
}

// RESTART throws the run out of memory, not out of reach: an unsaved run
// goes to its rescue file first. One that cannot be written stays, with the menu.
Step RestartSample() {
  if (HasUnsavedRun()) {
    try {
      RescueUnsavedRun();
    } catch (const platform::ServiceError& error) {
      Failed("RESTART: the run could not be kept in a rescue file:", error);
      return Step::Menu;
    }
  }
  return Step::Leave;
}

// Acts on the menu's choice; the next step of the loop.
Step Act(Integer choice) {
  switch (static_cast<Choice>(choice)) {
    case Choice::Replot:
      DrawPlotScreen();
      return Step::Drawn;
    case Choice::PrintAndSave:
      if (DataSaved == 1) {
        Refuse("You have already saved data.");
      } else {
        PrintAndSave(false);
      }
      return Step::Menu;
    case Choice::PrintAgain:
      PrintAgain();
      return Step::Menu;
    case Choice::PrintScreenChoice:
      PrintTheScreen();
      return Step::Menu;
    case Choice::Overplot:
      OverplotRun();
      return Step::KeyWait;
    case Choice::MaximumScale:
      PlotExtent = ScrollStep;
      DrawPlot();
      return Step::Drawn;
    case Choice::MinimumScale:
      PlotExtent = MaxPoints;
      DrawPlot();
      return Step::Drawn;
    case Choice::Restart:
      return RestartSample();
    case Choice::NextSample:
      // An unsaved run that cannot be saved stays, with the menu.
      if (DataSaved == 0 && !PrintAndSave(true)) return Step::Menu;
      return Step::Leave;
    case Choice::Filter:
      FilterRun();
      ++CurrentRun.filter_passes;
      (void)ComputePhi();
      DrawPlotScreen();
      return Step::Drawn;
    case Choice::Quit:
      if (DataSaved == 1) EndProgram();
      Refuse("You have NOT saved data.");
      return Step::Menu;
  }
  return Step::KeyWait;  // Esc in the menu
}

}  // namespace

void PlotKeyLoop() {
  Step step = Step::Drawn;
  Integer key = 0;
  for (;;) {
    switch (step) {
      case Step::Drawn:
        OverplotCount = 0;
        step = Step::PhiView;
        break;
      case Step::PhiView:
        WindowOpenGraphic(PhiWindow, PhiLines, PhiTitle, PhiFooter);
        WindowClose();
        key = PhiWindow.Result;
        step = (key == KeyLeft || key == KeyRight) ? Step::Dispatch : Step::KeyWait;
        break;
      case Step::KeyWait:
        while ((key = InKeyCode()) == 0) {
        }
        step = key == KeyEnter ? Step::PhiView : Step::Dispatch;
        break;
      case Step::Dispatch:
        if (key == KeyLeft) {
          NarrowPlot();
          step = Step::Drawn;
        } else if (key == KeyRight) {
          WidenPlot();
          step = Step::Drawn;
        } else if (key == KeyEsc) {
          step = Step::Menu;
        } else {
          step = Step::KeyWait;
        }
        break;
      case Step::Menu:
        WindowOpenGraphic(MenuWindow, MenuLines, MenuTitle, MenuFooter);
        WindowClose();
        OptionsMenuChoice = MenuWindow.Result;
        step = Act(OptionsMenuChoice);
        break;
      case Step::Leave:
        return;
    }
  }
}

}  // namespace gdl
