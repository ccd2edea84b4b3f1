// The ring of the last three saved runs: "RawDat1.dat" to "RawDat3.dat",
// one count per line, and "RawIndex.dat", the number of the file written
// last. Overplots read earlier runs back from the ring.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr std::string_view RawIndexFile = "RawIndex.dat";
inline constexpr Integer RawRingSize = 3;

// Overplots since the plot was last drawn; the plot sets it to 0 when it draws.
extern Integer OverplotCount;
// The point count of the run in OverplotCounts 1 to OverplotLength; 0 when
// the last overplot found no run to show.
extern Integer OverplotLength;

// "RawDat" + the file's digit + ".dat".
std::string RawDataFileName(Integer file_number);

// The ring file "RawIndex.dat" names as written last, 1 to 3; 0 when
// nothing is saved yet; nothing when it is missing or holds anything else.
std::optional<Integer> RawIndexNumber(const platform::Files& folder);
// "RawIndex.dat" naming `file_number`, as a save writes it.
std::string RawIndexText(Integer file_number);

// The current run as a raw-data file holds it; the second form with its
// first `points` points only.
std::string RawDataText();
std::string RawDataText(Integer points);

// The ring file the next save writes: the one after the file "RawIndex.dat"
// names, RawDat1.dat when it names none. When "RawIndex.dat" is missing or
// holds no ring number while ring files exist, the one after the most
// recently changed ring file, so the newest run is not overwritten.
struct RawSlot {
  Integer FileNumber = 1;
  bool IndexDamaged = false;           // the slot was found from the files' times
  bool HoldsRun = false;               // the file named last already holds this very run
  std::optional<Integer> IndexBefore;  // what RawIndex.dat named; nothing: it named none
};
RawSlot NextRawSlot();

// Writes the current run into the ring's next file and its run record beside
// it, then records that file in "RawIndex.dat"; returns the ring file's name.
// A save retried after one that failed half-way finds its run already in the
// file written last and leaves the ring as it is, so an older run is not
// pushed out; the run's record is written again.
std::string WriteRawData();
// The same into `slot`, the NextRawSlot() of this save.
std::string WriteRawData(const RawSlot& slot);

// Counts one more overplot and reads the earlier run it stands for into
// OverplotCounts: the first overplot after a drawing the file before the one
// written last, the second the one before that, the third the one written
// last. A file with more count lines than its first line announces gives
// that many. Returns false, with OverplotLength 0, for a fourth overplot, a
// ring file not written yet or a damaged one; for the last two `fault`
// (when given) says which file and why. The current run is not touched.
bool ReadRawData(std::string* fault = nullptr);

}  // namespace gdl
