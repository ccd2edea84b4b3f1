/*
 * Saves the current sample in a fixed order: undo an interrupted save, pick the ring slot, check
 * that the files can be written, then write the journal, the raw data and the results. The journal
 * is removed last. Nothing is caught here, so an exception between those steps leaves the journal
 * in the folder, and the next SaveSample starts by undoing that save in the ring.
 */
#include "reports/sample_save.h"

#include "platform/files.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"
#include "reports/result_files_state.h"
#include "reports/run_record.h"
#include "reports/save_journal.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

// A read-only file or folder refuses the save here rather than half-way.
void RequireWritableFiles(const std::string& raw_file) {
  const std::string run_record = RunRecordFileName(raw_file);
  // True marks the files written whole, which need a writable folder as well.
  platform::Folder().RequireWritable({{SaveJournalFile, true},
                                      {raw_file, true},
                                      {run_record, true},
                                      {RawIndexFile, true},
                                      {ResultDataFile, false},
                                      {ResultIndexFile, false}});
}

}  // namespace

SaveOutcome SaveSample() {
  auto& folder = platform::Folder();
  auto& notes = platform::Notes();
  // An earlier save of this program that failed half-way, or one a crash
  // stopped, is undone in the ring before this one decides its slot.
  if (const std::string recovered = RecoverInterruptedSave(folder); !recovered.empty())
    notes.Post("save", recovered);
  // Taken before SaveResults adds the sample, as the journal has to hold the count from before the
  // save.
  const Integer count_before = CheckResults();
  const RawSlot slot = NextRawSlot();
  const std::string raw_file = RawDataFileName(slot.FileNumber);
  RequireWritableFiles(raw_file);
  if (slot.IndexDamaged)
    notes.Post("save", std::string(RawIndexFile) + " names no ring file: this run goes to " +
                           raw_file + ", after the newest raw-data file");

  const std::string lab = SampleInfo.LabLetters + SampleInfo.LabDigits;
  SaveJournal journal;
  journal.CountBefore = count_before;
  journal.Slot = slot.FileNumber;
  journal.RingBefore = slot.IndexBefore;
  journal.LabNumber = lab;
  WriteSaveJournal(folder, journal);

  SaveOutcome saved;
  saved.RawFile = WriteRawData(slot);
  saved.Record = SaveResults();
  // Has to wait for SaveResults: until the results are committed, the journal is what tells how to
  // put the ring back.
  RemoveSaveJournal(folder);

  const std::string record = std::to_string(saved.Record);
  notes.Post("save", "saved " + lab + ": " + std::string(ResultDataFile) + " record " + record +
                         ", " + saved.RawFile);
  if (!slot.HoldsRun) {
    notes.Wrote(saved.RawFile + " (the run of " + lab + ")");
    notes.Wrote(std::string(RawIndexFile));
  }
  notes.Wrote(std::string(ResultDataFile) + " record " + record + " (" + lab + ")");
  // The index runs one record ahead of the data file: sample record 12 is reported as index record
  // 13, with a count of 12.
  notes.Wrote(std::string(ResultIndexFile) + " record " + std::to_string(saved.Record + 1) +
              " and its count of " + record);
  return saved;
}

}  // namespace gdl
