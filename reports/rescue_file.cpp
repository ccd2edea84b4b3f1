#include "reports/rescue_file.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/services.h"
#include "reports/raw_data_files.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

bool run_held = false;

// "Rescue-YYYYMMDD-HHMMSS" from the MM-DD-YYYY and HH:MM:SS texts.
std::string RescueStem() {
  auto& clock = platform::Time();
  const std::string date = clock.DateText();
  const std::string time = clock.TimeText();
  return "Rescue-" + date.substr(6, 4) + date.substr(0, 2) + date.substr(3, 2) + "-" +
         time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
}

}  // namespace

void HoldRecordedRun(bool held) {
  run_held = held;
}

bool HasUnsavedRun() {
  return run_held && DataSaved == 0 && LastPoint > 0;
}

std::string WriteRescueFile() {
  const auto& folder = platform::Folder();
  const std::string stem = RescueStem();
  std::string name = stem + ".dat";
  for (int n = 2; std::filesystem::exists(folder.PathOf(name)); ++n)
    name = stem + "-" + std::to_string(n) + ".dat";
  const std::string text = RawDataText();
  folder.WriteAll(name, text);
  folder.WriteAll(RunRecordFileName(name), RunRecordText(CurrentRunRecord(name, text)));
  return name;
}

}  // namespace gdl
