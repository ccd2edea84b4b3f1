/*
 * Repairs an index that disagrees with the data file, taking the data records as the truth.
 * Control runs one way through RepairResultFiles: unreadable files end it at once, then the
 * journal is cleared or acted on, then the state is inspected and a sample count chosen, and
 * RebuiltIndex builds the new index in memory. The old index is copied under a fresh name before
 * the new one replaces it. A last inspection of the files on disk, not the steps taken, decides
 * whether the outcome agrees.
 */
#include "reports/result_files_repair.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/durable_write.h"
#include "platform/service_error.h"
#include "reports/record_fields.h"
#include "reports/result_files.h"
#include "reports/result_files_state.h"
#include "reports/save_journal.h"
#include "reports/saved_results.h"

namespace gdl {

namespace {

// Where the lab number sits in a data record, as its index record repeats it.
constexpr std::size_t DataLabOffset = 6;
// With the four characters of "OGDL" this fills the 9 bytes of an index record; another width
// would shift each entry after it.
constexpr std::size_t LabWidth = 5;

std::string Records(long number, const char* what) {
  return std::to_string(number) + " " + what + (number == 1 ? "" : "s");
}

// The first name beside GDL.NDX that no earlier repair has taken.
std::string CopyName(const platform::Files& folder) {
  for (int n = 1;; ++n) {
    std::string name = std::string(ResultIndexFile) + ".damaged-" + std::to_string(n);
    std::error_code error;
    if (!std::filesystem::exists(folder.PathOf(name), error) && !error) return name;
  }
}

// GDL.NDX as it should be for `count` samples: the old count record's last
// four bytes kept, each entry from its data record when that record
// decodes, else the old entry, and past the count whatever the old index
// held there when an interrupted save left it.
std::string RebuiltIndex(const std::string& old_index, const std::string& data, long count,
                         bool keep_tail) {
  std::string count_record = old_index.size() >= IndexRecordLength
                                 ? old_index.substr(0, IndexRecordLength)
                                 : std::string(IndexRecordLength, ' ');
  // Replaces just the count field, so the rest of the record keeps the old bytes, or blanks when
  // the old index was too short to have a count record.
  count_record.replace(
      0, CountFieldWidth,
      LeftJustified(FreeFormatNoBlank(static_cast<Integer>(count)), CountFieldWidth));
  std::string index = count_record;
  for (long record = 1; record <= count; ++record) {
    // Data records start at 0, index entries one record later, after the count record: record 3
    // has its data at byte 362 and its entry at byte 27. The data must hold at least `count` whole
    // records.
    const std::size_t at = static_cast<std::size_t>(record - 1) * DataRecordLength;
    const std::string_view data_record = std::string_view(data).substr(at, DataRecordLength);
    const std::size_t entry_at = static_cast<std::size_t>(record) * IndexRecordLength;
    const bool old_entry = old_index.size() >= entry_at + IndexRecordLength;
    // A damaged record whose old entry is missing or cut short still gets an entry from its lab
    // number bytes, so the positions of later entries hold.
    if (old_entry && DataRecordDamage(data_record))
      index += old_index.substr(entry_at, IndexRecordLength);
    else
      index += std::string(data_record.substr(DataLabOffset, LabWidth)) + "OGDL";
  }
  // For 12 samples the rebuilt part is 117 bytes; an old index of 126 keeps its last 9, the entry
  // the interrupted save had written.
  if (keep_tail && old_index.size() > index.size()) index += old_index.substr(index.size());
  return index;
}

}  // namespace

RepairOutcome RepairResultFiles(platform::Files& folder) {
  RepairOutcome outcome;
  const std::string index_name(ResultIndexFile);
  const std::string data_name(ResultDataFile);
  for (const auto name : {ResultIndexFile, ResultDataFile}) {
    const int failure = folder.ReadFailure(name);
    // A missing file passes here and is dealt with below; any other failure returns before the
    // folder is changed.
    if (failure != 0 && failure != ENOENT) {
      outcome.said.push_back(platform::FileFailure(std::string(name), failure) +
                             "; nothing repaired");
      return outcome;
    }
  }

  std::string journal_problem;
  (void)ReadSaveJournal(folder, journal_problem);
  // A journal that cannot be made out has to go first: InspectResultFiles reports it as the
  // problem and returns before it compares any counts.
  if (!journal_problem.empty()) {
    RemoveSaveJournal(folder);
    outcome.said.push_back(journal_problem + "; removed");
  }
  if (const std::string recovered = RecoverInterruptedSave(folder); !recovered.empty())
    outcome.said.push_back(recovered);

  auto state = InspectResultFiles(folder);
  if (!state.problem.empty() && state.interrupted) {
    // The files disagree beyond what the interrupted save explains: the
    // records decide, and the journal has nothing left to say.
    RemoveSaveJournal(folder);
    state = InspectResultFiles(folder);
  }
  const bool data_present = folder.Exists(ResultDataFile);
  // Either figure alone shows that samples existed: a count field without a number but 7 entries
  // gives 7.
  const long named = std::max(state.index_entries, state.count.value_or(0));
  if (!data_present && !folder.Exists(ResultIndexFile)) {
    outcome.said.push_back("no " + index_name + " and no " + data_name + ", nothing to repair");
    outcome.agrees = true;
    return outcome;
  }
  if (!data_present && named > 0) {
    outcome.said.push_back(
        data_name + " is missing: " + index_name + " names " + Records(named, "sample") +
        " whose data is gone; nothing repaired (restore " + data_name + " from a copy)");
    return outcome;
  }
  // With 13 data records and a journal begun at 12, the index counts 12 and the last record stays
  // uncommitted; with no journal it counts 13.
  const long count = state.interrupted ? *state.count : state.data_records;
  if (count >= MaxRecordCount)
    throw platform::ServiceError(data_name + " holds " + Records(count, "record") + ", more than " +
                                 index_name + " can count");

  const std::string old_index = folder.ReadAll(ResultIndexFile).value_or("");
  const std::string data = folder.ReadAll(ResultDataFile).value_or("");
  const std::string index = RebuiltIndex(old_index, data, count, state.interrupted.has_value());
  if (index != old_index || !folder.Exists(ResultIndexFile)) {
    std::string done =
        index_name + " now counts " + Records(count, "sample") + " as " + data_name + " holds";
    if (folder.Exists(ResultIndexFile)) {
      const std::string copy = CopyName(folder);
      // The copy comes before the overwrite, so a failure in between still leaves the old index in
      // place.
      folder.WriteAll(copy, old_index);
      done += "; the damaged file is kept as " + copy;
    }
    folder.WriteAll(ResultIndexFile, index);
    outcome.said.push_back(done);
  } else {
    outcome.said.push_back(index_name + " and " + data_name + " agree on " +
                           Records(count, "sample") + ", nothing to repair");
  }

  // Reads the files afresh, since a rebuilt index cannot mend a data record that does not decode;
  // such a record keeps `agrees` false.
  state = InspectResultFiles(folder);
  const auto results = ReadSavedResults(folder.Folder());
  if (!state.problem.empty()) outcome.said.push_back("cannot repair: " + state.problem);
  for (const auto& problem : results.problems) outcome.said.push_back("cannot repair: " + problem);
  outcome.agrees = state.problem.empty() && results.problems.empty();
  return outcome;
}

}  // namespace gdl
