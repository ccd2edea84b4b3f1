/*
 * Brackets each pass of the sample cycle. BeginSample opens the device and empties the run and the
 * sample's name before the form is shown; ResetSample puts the form's entries back to their
 * prompts and zeros and leaves the plot for a clear text page 0.
 */
#include "control/sample_cycle.h"

#include "acquisition/device_operations.h"
#include "platform/display.h"
#include "platform/services.h"
#include "reports/rescue_file.h"
#include "sample/sample_form.h"
#include "shared_data/program_data.h"

namespace gdl {

void BeginSample() {
  OpenDevice();
  // The run arrays start over: an earlier run left unsaved (RESTART) is gone.
  HoldRecordedRun(false);
  RunCounts.fill(EmptyMark);
  FormPass = 0;
  SampleInfo.SampleId = "PLEASE ENTER";
  SampleInfo.HasGravel = -1;
}

void ResetSample() {
  SampleInfo.LabLetters = "PLEASE ";
  SampleInfo.LabDigits = "ENTER";
  SampleInfo.SampleId = "PLEASE ENTER";
  SampleInfo.SampleWeight = 0;
  SampleInfo.CoarseWeight = 0;
  SampleInfo.SandWeight = 0;
  for (int k = 1; k <= 5; ++k) SampleInfo.GravelPercent[k] = 0;
  auto& screen = platform::Screen();
  screen.SetScreenMode(platform::ScreenMode::Text);
  screen.SetPages(0, 0);
  screen.ClearScreen();
}

}  // namespace gdl
