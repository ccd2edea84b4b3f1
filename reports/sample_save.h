// PRINT & SAVE's files: the run into the raw-data ring, its results into
// GDL.DAT and GDL.NDX. The save journal goes first, then the data, and the
// GDL.NDX count, the commit point, last, so a crash at any point leaves the
// results as before the save or as after it, and the journal tells whoever
// comes next how to put the ring back.
#pragma once

#include <string>

#include "shared_data/numbers.h"

namespace gdl {

struct SaveOutcome {
  std::string RawFile;  // the ring file that holds the run
  Integer Record = 0;   // the sample's GDL.DAT record
};

// Checks everything the save will write before its first byte: the result
// files' agreement, the fields, and that every file (and the folder, for the
// whole files) can be written. Throws platform::ServiceError with the file
// and the reason; a refusal changes nothing, and a failure later leaves the
// results as before. A success is posted as the "save" status note.
SaveOutcome SaveSample();

}  // namespace gdl
