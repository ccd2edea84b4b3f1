// A recorded run that is not saved when the program is made to end (Ctrl+C,
// a signal, the window closed, a fault it cannot go on after) goes to a file
// of its own in the raw-data format, which gdl-analyze reads. Its name
// cannot be one of the ring's, so no saved run is overwritten.
#pragma once

#include <string>

namespace gdl {

// A run was recorded and not saved since.
bool HasUnsavedRun();

// Writes the run as "Rescue-YYYYMMDD-HHMMSS.dat" with the PC's date and time
// ("-2", "-3", ... before ".dat" when the name is taken); returns the name.
// Throws platform::ServiceError with the reason.
std::string WriteRescueFile();

}  // namespace gdl
