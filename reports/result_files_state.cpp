/*
 * Judges whether the index, the data file and the save journal tell the same story, and undoes
 * what an interrupted save did to the ring. A look at the three files is turned into one
 * ResultFilesState: the count is parsed, whole records are counted from the file sizes, the
 * journal is set against the count, and the counts are compared last. The first problem found ends
 * the inspection. RecoverInterruptedSave acts on that state and is the function here that changes
 * the folder.
 */
#include "reports/result_files_state.h"

#include <cctype>
#include <cerrno>
#include <cmath>

#include "platform/durable_write.h"
#include "reports/raw_data_files.h"
#include "reports/record_fields.h"
#include "reports/result_files.h"
#include "shared_data/numbers.h"

namespace gdl {

namespace {

// The field begins with a number after its blanks (NumericValue reads any
// other text as 0, which would pass for an empty file).
bool HoldsNumber(std::string_view field) {
  // Tests just the start of the number: "  12", "-.5" and "12ab" pass, while "+", "E5" and a blank
  // field do not.
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (field[i] == '+' || field[i] == '-') ++i;
  if (i < field.size() && field[i] == '.') ++i;
  return i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]));
}

std::string TrimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A missing index counts 0 samples, as before the first save. One too short for a count record
// leaves `count` empty, which Problem reports as holding no number.
void ReadCount(const platform::FileLook& index, ResultFilesState& state) {
  if (!index.exists) {
    state.count = 0;
    return;
  }
  if (!index.head || index.head->size() < IndexRecordLength) return;
  const std::string_view field = std::string_view(*index.head).substr(0, CountFieldWidth);
  state.count_text = TrimmedText(field);
  if (!HoldsNumber(field)) return;
  // Five characters can hold "1E+30": bound the value before rounding it.
  const Extended value = NumericValue(field);
  // The bound also keeps the result within a 32-bit long; "1E+30" becomes 1000000000, still far
  // above any count the index can hold.
  constexpr Extended bound = 1e9L;
  state.count = RoundHalfEven(std::fmax(-bound, std::fmin(bound, value)));
}

std::string Records(long number, const char* what) {
  return std::to_string(number) + " " + what + (number == 1 ? "" : "s");
}

// A file that is there but cannot be read: its name and the system's reason.
std::string ReadProblem(const platform::FileLook& look, std::string_view name) {
  if (look.failure == 0 || look.failure == ENOENT) return "";
  return platform::FileFailure(std::string(name), look.failure);
}

// Whole records of a regular file (none of anything else).
long RecordsIn(const platform::FileLook& look, std::size_t record_length) {
  // The division drops a partial record at the end: 400 bytes of GDL.DAT are 2 records.
  return look.exists ? static_cast<long>(look.size / record_length) : 0;
}

// The count as it stands in the file, not as far as it was read.
std::string CountShown(const ResultFilesState& state) {
  return state.count_text.empty() ? std::to_string(state.count.value_or(0)) : state.count_text;
}

std::string Problem(const ResultFilesState& state) {
  const std::string index(ResultIndexFile);
  const std::string data(ResultDataFile);
  const std::string present = " (" + index + " holds " +
                              Records(state.index_entries, "index record") + ", " + data + " " +
                              Records(state.data_records, "data record") + ")";
  if (!state.count) return index + ": the sample count holds no number" + present;
  const long count = *state.count;
  const std::string counts =
      index + " counts " + CountShown(state) + " sample" + (count == 1 ? "" : "s");
  if (count < 0) return counts + present;
  // An interrupted save may have left one record more than the count in either file. With a count
  // of 12 and 13 data records the result is empty while the journal stands, and a problem without
  // it. Fewer records than the count is a problem either way.
  const long uncommitted = state.interrupted ? 1 : 0;
  if (count > state.data_records || state.data_records > count + uncommitted)
    return counts + ", " + data + " holds " + Records(state.data_records, "record");
  if (count > state.index_entries || state.index_entries > count + uncommitted)
    return counts + ", it holds " + Records(state.index_entries, "index record");
  return "";
}

}  // namespace

ResultFileLooks LookAtResultFiles(const platform::Files& folder, std::size_t index_bytes,
                                  std::size_t data_bytes) {
  ResultFileLooks looks;
  // ReadCount needs the whole count record, so a smaller request is raised to its length.
  looks.index = folder.Look(ResultIndexFile, std::max(index_bytes, IndexRecordLength));
  looks.data = folder.Look(ResultDataFile, data_bytes);
  looks.journal = LookAtSaveJournal(folder);
  return looks;
}

ResultFilesState InspectResultFiles(const platform::Files& folder) {
  return InspectResultFiles(LookAtResultFiles(folder, IndexRecordLength, 0));
}

ResultFilesState InspectResultFiles(const ResultFileLooks& looks) {
  ResultFilesState state;
  ReadCount(looks.index, state);
  // The count record is not an entry; for a missing or empty index the subtraction gives -1, which
  // is raised to 0.
  state.index_entries = std::max(0L, RecordsIn(looks.index, IndexRecordLength) - 1);
  state.data_records = RecordsIn(looks.data, DataRecordLength);
  // Read failures are settled first, so that a file that cannot be read is not judged by a size of
  // nothing.
  state.problem = ReadProblem(looks.index, ResultIndexFile);
  if (state.problem.empty()) state.problem = ReadProblem(looks.data, ResultDataFile);
  if (!state.problem.empty()) return state;
  const auto journal = SaveJournalIn(looks.journal, state.problem);
  if (!state.problem.empty()) return state;
  // The count is written last in a save, so it dates the journal. For a journal begun at 12, a
  // count of 12 means the save did not commit and 13 means it did; any other count belongs to
  // neither. Without a readable count the journal is passed over and Problem reports the count.
  if (journal && state.count) {
    if (*state.count == journal->CountBefore) {
      state.interrupted = journal;
    } else if (*state.count == journal->CountBefore + 1) {
      state.journal_done = true;
    } else {
      state.problem = std::string(SaveJournalFile) + ": a save begun at " +
                      Records(journal->CountBefore, "sample") + ", " +
                      std::string(ResultIndexFile) + " counts " + CountShown(state);
      return state;
    }
  }
  state.problem = Problem(state);
  return state;
}

std::string RecoverInterruptedSave(platform::Files& folder) {
  const auto state = InspectResultFiles(folder);
  if (state.journal_done) {
    RemoveSaveJournal(folder);
    return "";
  }
  // When the files disagree, neither the ring nor the journal is touched.
  if (!state.interrupted || !state.problem.empty()) return "";
  // The ring goes back while the journal still exists, as the journal holds what is needed to do
  // it. The journal then stays if a record lies beyond the count: without it the next inspection
  // would take that record for damage.
  const auto put_back = PutRingBack(folder, *state.interrupted);
  // Nothing beyond the count: the journal marks nothing any more.
  if (state.data_records == *state.count && state.index_entries == *state.count)
    RemoveSaveJournal(folder);
  if (!put_back) return "";
  return "the save of " + state.interrupted->LabNumber +
         " was interrupted: " + std::string(RawIndexFile) + " is back at " +
         std::to_string(*put_back);
}

}  // namespace gdl
