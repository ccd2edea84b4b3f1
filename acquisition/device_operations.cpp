/*
 * Holds the arguments, input buffer and status shared by the driver calls, and makes those calls.
 * Callers set the input variables first; ReadInputs and StartScan pass them on as they stand.
 * Failure messages take their code from DriverStatus. A failed INIT, IOKIL or ARESTORE ends in a
 * thrown ProgramExit, while a failed COT, AIN or AINI is only printed and control returns to the
 * caller.
 */
#include "acquisition/device_operations.h"

#include <string>

#include "daq/daq_driver.h"
#include "platform/display.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "shared_data/program_data.h"

namespace gdl {

Integer BoardDevice = 1;
std::uint16_t PacingCount = 50000;
Integer PacingMode = 0;
Integer PacingCounter = 0;
Integer InputCount = 0;
Integer InputChannel = 0;
Integer InputTrigger = 0;
Integer InputGain = 0;
std::array<Integer, 9> AinBuffer{};
// The sampling run copies ten earlier readings into entries 1 to 10 of RunCounts, so the scan
// fills from entry 11.
Integer ScanStart = 11;
Integer CompletionCount = 0;
Integer DriverStatus = 0;
Integer CurrentReading = 0;

namespace {

// The failure as the screen shows it; the text is also what the program ends
// with when the failure is fatal.
std::string ReportFailure(const char* operation) {
  // Must run before another driver call replaces DriverStatus.
  const std::string text = std::string("Error during ") + operation + ", status =";
  auto& screen = platform::Screen();
  screen.Print(text + FreeFormat(DriverStatus));
  screen.NewLine();
  return text + FreeFormatNoBlank(DriverStatus);
}

}  // namespace

void EndAfterDriverFailure(bool restore_first, const std::string& why) {
  // This call's status is not stored, so DriverStatus keeps the code of the failure that led here.
  if (restore_first) daq::ARESTORE();
  throw platform::ProgramExit{platform::kExitFatalError, why};
}

void OpenDevice() {
  static const char kConfiguration[] = "REZA.DAT";  // the array holds the closing character 0
  DriverStatus = daq::INIT(kConfiguration);
  if (DriverStatus != 0) {
    const std::string why = ReportFailure("INIT");
    // Devices accepted before the failing line may have hooked vectors.
    EndAfterDriverFailure(true, why);
  }
  SetPacing();
}

void SetPacing() {
  PacingCount = 50000;
  PacingMode = 0;
  PacingCounter = 0;
  BoardDevice = 1;
  DriverStatus = daq::COT(PacingCount, PacingMode, PacingCounter, BoardDevice);
  if (DriverStatus != 0) ReportFailure("COT");
}

void ReadInputs() {
  DriverStatus =
      daq::AIN(AinBuffer.data(), InputCount, InputChannel, InputTrigger, InputGain, BoardDevice);
  CurrentReading = AinBuffer[0];
  if (DriverStatus != 0) ReportFailure("AIN");
}

void StartScan() {
  // Entries go on being filled after this returns; WaitForRunEntry watches for them.
  DriverStatus = daq::AINI(&RunCounts[static_cast<std::size_t>(ScanStart)], InputCount,
                           InputChannel, InputTrigger, InputGain, BoardDevice, CompletionCount);
  if (DriverStatus != 0) ReportFailure("AINI");
}

void StopAndRestore() {
  DriverStatus = daq::IOKIL(BoardDevice);
  if (DriverStatus != 0) {
    EndAfterDriverFailure(true, ReportFailure("IOKIL"));
  }
  DriverStatus = daq::ARESTORE();
  if (DriverStatus != 0) {
    const std::string why = ReportFailure("ARESTORE");
    platform::Screen().Print("System must be rebooted ");
    platform::Screen().NewLine();
    // ARESTORE itself has just failed, so it is not called a second time.
    EndAfterDriverFailure(false, why);
  }
}

}  // namespace gdl
