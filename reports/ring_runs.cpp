/*
 * Collects the runs left in a folder's ring, in file number order, each with its age in saves and
 * its run record. Each file is sized, read whole, parsed and then matched with its record. A fault
 * adds a line to `problems` and the loop goes on, so one damaged file does not hide the others.
 */
#include "reports/ring_runs.h"

#include <fstream>

#include "platform/files.h"
#include "reports/fitting_run_record.h"
#include "reports/raw_data_files.h"
#include "reports/raw_data_reader.h"

namespace gdl {
namespace {

// A raw-data file holds at most 4854 short lines; anything much larger is
// not one, and is not read into memory whole.
constexpr std::uintmax_t MostRawDataBytes = 1 << 20;
// The record fields the raw-data file's lines are cut to when saved.
constexpr std::size_t LabNumberWidth = 5;
constexpr std::size_t SampleIdWidth = 16;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::vector<RingRun> ReadRingRuns(const std::filesystem::path& folder,
                                  std::vector<std::string>& problems) {
  const auto last = RawIndexNumber(platform::Files(folder));
  std::vector<RingRun> runs;
  for (Integer number = 1; number <= RawRingSize; ++number) {
    const std::string name = RawDataFileName(number);
    const auto path = folder / name;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
      // A ring file that does not exist is normal in a ring not yet filled and is passed over
      // silently; one that exists but has no readable size is reported.
      if (std::filesystem::exists(path)) problems.push_back(name + ": cannot be read");
      continue;
    }
    if (size > MostRawDataBytes) {
      problems.push_back(name + ": " + std::to_string(size) +
                         " bytes, more than any raw-data file holds; skipped");
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
      problems.push_back(name + ": cannot be read");
      continue;
    }
    try {
      RingRun ring_run{name, ParseRawData(bytes), std::nullopt, std::nullopt};
      // Adding the ring size keeps the difference from going negative. In a ring of three with
      // RawDat1.dat saved last, file 1 gives 0, file 3 gives 1 and file 2 gives 2.
      if (last && *last >= 1) ring_run.saves_ago = (*last - number + RawRingSize) % RawRingSize;
      auto fitting = FindFittingRunRecord(path, bytes, ring_run.run);
      // A record that does not fit costs the run its record but not its place in the list.
      if (!fitting.fault.empty())
        problems.push_back(RunRecordFileName(name) + ": not used (" + fitting.fault + ")");
      ring_run.record = std::move(fitting.record);
      runs.push_back(std::move(ring_run));
    } catch (const RawDataError& damage) {
      problems.push_back(name + ": " + damage.what() + "; skipped");
    }
  }
  return runs;
}

std::string RingRunLabNumber(const RawRun& run) {
  // Cut first, then trimmed, so leading blanks use up width as they do in the data record: "AB"
  // and "1234" give "AB123".
  return Trimmed((run.LabLetters + run.LabDigits).substr(0, LabNumberWidth));
}

std::string RingRunSampleId(const RawRun& run) {
  return Trimmed(run.SampleId.substr(0, SampleIdWidth));
}

}  // namespace gdl
