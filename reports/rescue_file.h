// A recorded run that is not saved when the program is made to end (Ctrl+C,
// a signal, the window closed, a fault it cannot go on after) goes to a file
// of its own in the raw-data format, which gdl-analyze reads. Its name
// cannot be one of the ring's, so no saved run is overwritten.
#pragma once

#include <string>

namespace gdl {

// The post-run menu holds an analysed run (true) until the next sample
// starts over the run arrays (false).
void HoldRecordedRun(bool held);
// The menu's run is not saved yet.
bool HasUnsavedRun();

// Writes the run as "Rescue-YYYYMMDD-HHMMSS.dat" with the PC's date and time
// ("-2", "-3", ... before ".dat" when the name is taken), with its run record
// beside it under the same name in ".json"; returns the raw file's name.
// Throws platform::ServiceError with the reason.
std::string WriteRescueFile();

}  // namespace gdl
