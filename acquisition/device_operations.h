// The program's wrappers around the driver: each fills in the program's fixed
// arguments, keeps the status, prints a message when it is not 0 and ends
// the program where a failure leaves it no way on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared_data/numbers.h"

namespace gdl {

extern Integer BoardDevice;
extern std::uint16_t PacingCount;
extern Integer PacingMode;
extern Integer PacingCounter;
extern Integer InputCount;
extern Integer InputChannel;
extern Integer InputTrigger;
extern Integer InputGain;
extern std::array<Integer, 9> AinBuffer;
extern Integer ScanStart;
extern Integer CompletionCount;
extern Integer DriverStatus;
extern Integer CurrentReading;

void OpenDevice();
void SetPacing();
void ReadInputs();
void StartScan();
void StopAndRestore();

// Ends the program after a fatal driver failure, giving the interrupt
// vectors back first when the driver may still hold them. `why` is the text the
// screen showed, said again once the screen is gone.
[[noreturn]] void EndAfterDriverFailure(bool restore_first, const std::string& why);

}  // namespace gdl
