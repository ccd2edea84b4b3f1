// The save journal "GDL.JNL": a save writes it (whole, durably) before its
// first byte and removes it once the GDL.NDX count, its commit point, has
// landed. Whoever reads the folder next can tell from it an interrupted save
// (records beyond the count that nobody committed, a ring already moved on)
// from a damaged count, and put the ring back. Peers that read GDL.NDX,
// GDL.DAT and the raw-data files need not know it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "shared_data/numbers.h"

namespace gdl {

inline constexpr std::string_view SaveJournalFile = "GDL.JNL";

struct SaveJournal {
  long CountBefore = 0;               // GDL.NDX's count when the save began
  Integer Slot = 1;                   // the ring file the save writes, 1 to 3
  std::optional<Integer> RingBefore;  // RawIndex.dat's number then; nothing: it named none
  std::string LabNumber;              // the sample's, for messages
};

std::string SaveJournalText(const SaveJournal& journal);

// The journal in the folder: nothing when there is none; `problem` says why
// one that is there cannot be read ("GDL.JNL: ..."), and nothing is returned.
std::optional<SaveJournal> ReadSaveJournal(const platform::Files& folder, std::string& problem);
// The same, from a look at GDL.JNL taken with LookAtSaveJournal.
platform::FileLook LookAtSaveJournal(const platform::Files& folder);
std::optional<SaveJournal> SaveJournalIn(const platform::FileLook& look, std::string& problem);

void WriteSaveJournal(platform::Files& folder, const SaveJournal& journal);
void RemoveSaveJournal(platform::Files& folder);

// Puts "RawIndex.dat" back to what it named before the interrupted save, so
// the next save takes the same ring file and no committed run is pushed out
// early. When it named no ring file then, it is set to the file before the
// journal's slot. Returns the number written; nothing when it already named
// it.
std::optional<Integer> PutRingBack(platform::Files& folder, const SaveJournal& journal);

}  // namespace gdl
