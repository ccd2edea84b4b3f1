#include "reports/sample_save.h"

#include "control/program_data.h"
#include "platform/durable_write.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"

namespace gdl {

namespace {

// A read-only file or folder refuses the save here rather than half-way.
void RequireWritableFiles(const std::string& raw_file) {
  const auto& folder = platform::Folder();
  for (const std::string_view name :
       {std::string_view(raw_file), RawIndexFile, ResultDataFile, ResultIndexFile})
    folder.RequireWritable(name);
  // The whole files are written beside the old ones and renamed.
  folder.RequireWritable(platform::TemporaryPathOf(folder.PathOf(raw_file)).filename().string());
}

}  // namespace

SavedSample SaveSample() {
  CheckResults();
  const RawSlot slot = NextRawSlot();
  const std::string raw_file = RawDataFileName(slot.FileNumber);
  RequireWritableFiles(raw_file);
  auto& notes = platform::Notes();
  if (slot.IndexDamaged)
    notes.Post("save", std::string(RawIndexFile) + " names no ring file: this run goes to " +
                           raw_file + ", after the newest raw-data file");

  SavedSample saved;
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
