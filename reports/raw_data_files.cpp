#include "reports/raw_data_files.h"

#include <cstddef>
#include <optional>

#include "control/program_data.h"
#include "platform/files.h"
#include "platform/services.h"
#include "reports/raw_data_reader.h"

namespace gdl {

Integer OverplotCount = 0;
Integer OverplotLength = 0;

namespace {

constexpr char LineEnd[] = "\r\n";

// The ring file written last, 1 to 3; 0 when "RawIndex.dat" is missing or
// holds anything else (nothing saved yet, or a file not of this program).
Integer LastWrittenFile() {
  const auto bytes = platform::Folder().ReadAll(RawIndexFile);
  if (!bytes) return 0;
  const std::string_view text(*bytes);
  const Extended value = NumericValue(text.substr(0, text.find_first_of("\r\n")));
  if (value < 0.5L || value >= RawRingSize + 0.5L) return 0;
  return static_cast<Integer>(RoundHalfEven(value));
}

std::string RunText() {
  std::string text = FreeFormat(LastPoint) + LineEnd;
  text += SampleInfo.LabLetters + LineEnd;
  text += SampleInfo.LabDigits + LineEnd;
  text += SampleInfo.SampleId + LineEnd;
  for (int i = 1; i <= LastPoint; ++i)
    text += FreeFormat(RunCounts[static_cast<std::size_t>(i)]) + LineEnd;
  return text;
}

}  // namespace

std::string RawDataFileName(Integer file_number) {
  return "RawDat" + std::string(1, FreeFormatNoBlank(file_number).back()) + ".dat";
}

void WriteRawData() {
  const Integer last = LastWrittenFile();
  const Integer next =
      last >= 1 && last < RawRingSize ? static_cast<Integer>(last + 1) : Integer{1};
  const auto& folder = platform::Folder();
  folder.WriteAll(RawDataFileName(next), RunText());
  // The index moves on only once the run is on disk.
  folder.WriteAll(RawIndexFile, FreeFormat(next) + LineEnd);
}

bool ReadRawData() {
  ++OverplotCount;
  OverplotLength = 0;
  // The ring holds three runs: a fourth overplot would show one of them again.
  if (OverplotCount > RawRingSize) return false;
  const Integer last = LastWrittenFile();
  if (last == 0) return false;
  Integer file_number = static_cast<Integer>(last - OverplotCount);
  if (file_number < 1) file_number = static_cast<Integer>(file_number + RawRingSize);

  const auto bytes = platform::Folder().ReadAll(RawDataFileName(file_number));
  if (!bytes) return false;
  std::optional<RawRun> run;
  try {
    run = ParseRawData(*bytes);
  } catch (const RawDataError&) {
    return false;
  }
  for (std::size_t i = 0; i < run->Counts.size(); ++i) OverplotCounts[i + 1] = run->Counts[i];
  OverplotLength = static_cast<Integer>(run->Counts.size());
  return true;
}

}  // namespace gdl
