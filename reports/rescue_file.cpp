#include "reports/rescue_file.h"

#include <cstddef>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "reports/raw_data_files.h"
#include "reports/raw_data_reader.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

enum class RunStage { None, Taking, Ended, Held };

RunStage stage = RunStage::None;

// "Rescue-YYYYMMDD-HHMMSS" from the MM-DD-YYYY and HH:MM:SS texts.
std::string RescueStem() {
  auto& clock = platform::Time();
  const std::string date = clock.DateText();
  const std::string time = clock.TimeText();
  return "Rescue-" + date.substr(6, 4) + date.substr(0, 2) + date.substr(3, 2) + "-" +
         time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
}

// The entries filled from the first on: the board fills the run in order,
// so the first empty one is where the points taken end.
Integer FilledPoints(Integer limit) {
  Integer points = 0;
  while (points < limit && RunCounts[static_cast<std::size_t>(points + 1)] != EmptyMark) ++points;
  return points;
}

}  // namespace

void NoteRunTaking() {
  stage = RunStage::Taking;
}

void NoteRunEnded() {
  if (stage == RunStage::Taking) stage = RunStage::Ended;
}

void HoldRecordedRun(bool held) {
  stage = held ? RunStage::Held : RunStage::None;
}

Integer RescuePoints() {
  switch (stage) {
    case RunStage::None:
      return 0;
    case RunStage::Taking:
      return FilledPoints(RawDataMaxPoints);
    case RunStage::Ended:
      return FilledPoints(LastPoint);
    case RunStage::Held:
      return LastPoint;
  }
  return 0;
}

bool HasUnsavedRun() {
  // Before the post-run menu DataSaved still tells of the sample before.
  if (stage == RunStage::Held && DataSaved != 0) return false;
  return RescuePoints() > 0;
}

std::string WriteRescueFile() {
  auto& folder = platform::Folder();
  const std::string stem = RescueStem();
  std::string name = stem + ".dat";
  for (int n = 2; std::filesystem::exists(folder.PathOf(name)); ++n)
    name = stem + "-" + std::to_string(n) + ".dat";
  const Integer points = RescuePoints();
  const std::string text = RawDataText(points);
  folder.WriteAll(name, text);
  folder.WriteAll(RunRecordFileName(name), RunRecordText(CurrentRunRecord(name, text, points)));
  return name;
}

std::string RescueUnsavedRun() {
  const std::string name = WriteRescueFile();
  platform::Notes().Wrote(name + " (the unsaved run)");
  stage = RunStage::None;
  return name;
}

}  // namespace gdl
