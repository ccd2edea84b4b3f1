/*
 * Takes the board through a whole cycle: open it, show polled voltages, run an interrupt-driven
 * scan into RunCounts, then stop it and restore the vectors. The steps steer the driver through
 * the shared input variables, which have to be set before each ReadInputs or StartScan. The scan
 * is judged by which entries no longer hold EmptyMark. At the end the same variables are set again
 * for what follows.
 */
#include "acquisition/self_test.h"

#include <string>

#include "acquisition/device_operations.h"
#include "acquisition/point_line.h"
#include "acquisition/run_entry_wait.h"
#include "console/key_codes.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr int kVoltageRepeats = 100;
// The scan's own entries are 11 to 110, so the pass shows one entry on either side of them. Those
// two stay at EmptyMark, and WaitForRunEntry spends its full limit on each.
constexpr int kFirstShownEntry = 10;
constexpr int kLastShownEntry = 111;
constexpr int kDumpEntries = 121;

void PrintLine(const std::string& text) {
  platform::Screen().Print(text);
  platform::Screen().NewLine();
}

void ShowVoltages() {
  auto& screen = platform::Screen();
  InputCount = 8;
  InputChannel = -7;
  InputTrigger = 0;
  InputGain = 0;
  BoardDevice = 1;
  std::string line;  // one buffer for all the lines
  for (int repeat = 0; repeat < kVoltageRepeats; ++repeat) {
    ReadInputs();
    for (int channel = 0; channel <= 7; ++channel) {
      // Channels 0 to 7 keep rows 7 to 14, so each repeat writes over the one before.
      screen.Locate(channel + 7, 5);
      line.clear();
      AppendVoltageLine(line, channel, AinBuffer[static_cast<std::size_t>(channel)]);
      PrintLine(line);
    }
    ShortPause();
  }
}

// The display passes of the scan test; a key ends the test at once.
void WatchScan() {
  auto& screen = platform::Screen();
  // Looked at only between passes: a pass under way goes on to entry 111 after the scan has
  // completed, unless a key is pressed.
  while (CompletionCount == 0) {
    for (int i = kFirstShownEntry; i <= kLastShownEntry; ++i) {
      WaitForRunEntry(RunCounts[i]);
      screen.Locate(20, 5);
      const Integer count = RunCounts[i];
      PrintLine(PictureFormat("#### ###### ###.####",
                              {static_cast<Extended>(i), static_cast<Extended>(count),
                               static_cast<Extended>(count) * VoltsPerCount}));
      // Returning here skips the check below, so a scan cut short by a key is not reported as
      // failed.
      if (InKeyCode() != 0) return;
    }
    if (RunCounts[11] == EmptyMark || RunCounts[110] == EmptyMark) {
      const std::string failed = "AINI Scan failed in KVT test routine.";
      PrintLine(" " + failed);
      EndAfterDriverFailure(true, failed);
    }
    PrintLine(" AINI Scan Succeeded.");
  }
}

void DiagnosticDump() {
  auto& screen = platform::Screen();
  for (int i = 0; i < kDumpEntries; ++i) {
    screen.Print(FreeFormat(i) + " " + FreeFormat(RunCounts[i]) + "    ");
  }
  platform::Time().PauseSeconds(10);
}

}  // namespace

void SelfTest() {
  auto& screen = platform::Screen();
  auto& clock = platform::Time();
  screen.NewLine();
  screen.NewLine();
  PrintLine("GDL Initiaization - VERUZA2V: " + VersionText);
  PrintLine("Testing Data Acquisition Device");

  OpenDevice();
  PrintLine("AINIT Done.");
  PrintLine("COT Setup Done.");
  clock.PauseSeconds(1);

  ShowVoltages();
  clock.PauseSeconds(1);
  PrintLine("Interrupt test routines starting:");
  screen.NewLine();

  // Must come before StartScan, because a filled entry is known only by its difference from
  // EmptyMark.
  RunCounts.fill(EmptyMark);
  OverplotCounts.fill(0);
  InputCount = 100;
  InputChannel = 0;
  InputTrigger = 1;
  // WatchScan makes no pass at all unless this is 0.
  CompletionCount = 0;
  ScanStart = 11;
  StartScan();
  PrintLine("AINI Initiated. This test will take exactly 5 seconds. If you wish to");
  PrintLine("skip/terminate the test, press any key.");
  screen.NewLine();
  WatchScan();

  // Also reached after a key press, when the scan may still be running.
  StopAndRestore();
  PrintLine("ARESTORE Done. Tests completed.");
  screen.Print("Press 'Enter'to start main program.");
  if (platform::Keys().ReadLine() == DiagnosticCode) DiagnosticDump();

  InputCount = 4800;
  InputTrigger = 1;
  CompletionCount = 0;
  PacingCount = 50000;
  PacingMode = 0;
  InputChannel = 0;
  InputGain = 0;
  BoardDevice = 1;
}

}  // namespace gdl
