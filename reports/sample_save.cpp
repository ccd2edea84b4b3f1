#include "reports/sample_save.h"

#include "platform/files.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

// A read-only file or folder refuses the save here rather than half-way.
void RequireWritableFiles(const std::string& raw_file) {
  const auto& folder = platform::Folder();
  folder.RequireWritable(raw_file, true);
  folder.RequireWritable(RunRecordFileName(raw_file), true);
  folder.RequireWritable(RawIndexFile, true);
  folder.RequireWritable(ResultDataFile, false);
  folder.RequireWritable(ResultIndexFile, false);
}

}  // namespace

SaveOutcome SaveSample() {
  CheckResults();
  const RawSlot slot = NextRawSlot();
  const std::string raw_file = RawDataFileName(slot.FileNumber);
  RequireWritableFiles(raw_file);
  auto& notes = platform::Notes();
  if (slot.IndexDamaged)
    notes.Post("save", std::string(RawIndexFile) + " names no ring file: this run goes to " +
                           raw_file + ", after the newest raw-data file");

  SaveOutcome saved;
  saved.RawFile = WriteRawData();
  saved.Record = SaveResults();

  const std::string lab = SampleInfo.LabLetters + SampleInfo.LabDigits;
  const std::string record = std::to_string(saved.Record);
  notes.Post("save", "saved " + lab + ": " + std::string(ResultDataFile) + " record " + record +
                         ", " + saved.RawFile);
  if (!slot.HoldsRun) {
    notes.Wrote(saved.RawFile + " (the run of " + lab + ")");
    notes.Wrote(std::string(RawIndexFile));
  }
  notes.Wrote(std::string(ResultDataFile) + " record " + record + " (" + lab + ")");
  notes.Wrote(std::string(ResultIndexFile) + " record " + std::to_string(saved.Record + 1) +
              " and its count of " + record);
  return saved;
}

}  // namespace gdl
