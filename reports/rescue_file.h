// A recorded run that is not saved when the program is made to end (Ctrl+C,
// a signal, the window closed, a fault it cannot go on after) goes to a file
// of its own in the raw-data format, which gdl-analyze reads. Its name
// cannot be one of the ring's, so no saved run is overwritten.
#pragma once

#include <string>

#include "shared_data/numbers.h"

namespace gdl {

// The sample's wait and run begin: from the introduction on, the points the
// board has taken are a run worth rescuing, however the program ends.
void NoteRunTaking();
// The run has ended at LastPoint; the entries after it are not the run's.
void NoteRunEnded();
// The post-run menu holds an analysed run (true) until the next sample
// starts over the run arrays (false).
void HoldRecordedRun(bool held);
// A run is taken or held and not saved yet.
bool HasUnsavedRun();
// The points the rescue file holds: the menu's run, else those taken so far
// (the filled entries from the first on, up to the run's end).
Integer RescuePoints();

// Writes the run as "Rescue-YYYYMMDD-HHMMSS.dat" with the PC's date and time
// ("-2", "-3", ... before ".dat" when the name is taken), with its run record
// beside it under the same name in ".json"; returns the raw file's name.
// Throws platform::ServiceError with the reason.
std::string WriteRescueFile();
// Writes the unsaved run's rescue file, counts it among the files written
// and lets the run go, so it is rescued once; returns the file's name.
// Throws platform::ServiceError with the reason, the run still held.
std::string RescueUnsavedRun();

}  // namespace gdl
