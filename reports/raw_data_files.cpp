#include "reports/raw_data_files.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/services.h"
#include "reports/raw_data_reader.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {

Integer OverplotCount = 0;
Integer OverplotLength = 0;

namespace {

constexpr char LineEnd[] = "\r\n";

// The ring file changed last, when "RawIndex.dat" cannot say: after a crash
// that emptied it, the newest run is the one not to overwrite. 0 when no
// ring file exists.
Integer NewestRingFile() {
  Integer newest = 0;
  std::optional<std::filesystem::file_time_type> newest_time;
  for (Integer file = 1; file <= RawRingSize; ++file) {
    const auto time = platform::Folder().Modified(RawDataFileName(file));
    if (time && (!newest_time || *time > *newest_time)) {
      newest = file;
      newest_time = time;
    }
  }
  return newest;
}

}  // namespace

std::optional<Integer> RawIndexNumber(const platform::Files& folder) {
  const auto bytes = folder.ReadAll(RawIndexFile);
  if (!bytes) return std::nullopt;
  const std::string_view line = std::string_view(*bytes).substr(0, bytes->find_first_of("\r\n"));
  if (line.find_first_not_of(" +-.0123456789") != std::string_view::npos ||
      line.find_first_of("0123456789") == std::string_view::npos)
    return std::nullopt;
  const Extended value = NumericValue(line);
  if (value < -0.5L || value >= RawRingSize + 0.5L) return std::nullopt;
  return static_cast<Integer>(RoundHalfEven(value));
}

std::string RawIndexText(Integer file_number) {
  return FreeFormat(file_number) + LineEnd;
}

std::string RawDataText() {
  return RawDataText(LastPoint);
}

std::string RawDataText(Integer points) {
  std::string text = FreeFormat(points) + LineEnd;
  text += SampleInfo.LabLetters + LineEnd;
  text += SampleInfo.LabDigits + LineEnd;
  text += SampleInfo.SampleId + LineEnd;
  // The count lines are written in place into room for the longest, then
  // the text is cut to what they took: thousands of appends cost more.
  constexpr std::size_t kLineEndLength = sizeof LineEnd - 1;
  constexpr std::size_t kMostCountLine = kMostIntegerFreeFormat + kLineEndLength;
  const std::size_t start = text.size();
  text.resize(start + static_cast<std::size_t>(std::max<int>(points, 0)) * kMostCountLine);
  char* at = text.data() + start;
  for (int i = 1; i <= points; ++i) {
    at = WriteFreeFormat(at, RunCounts[static_cast<std::size_t>(i)]);
    at = std::copy_n(LineEnd, kLineEndLength, at);
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

std::string RawDataFileName(Integer file_number) {
  return "RawDat" + std::string(1, FreeFormatNoBlank(file_number).back()) + ".dat";
}

RawSlot NextRawSlot() {
  const auto last = RawIndexNumber(platform::Folder());
  // The ring files' times are looked at only when the index names none.
  const Integer after = last ? *last : NewestRingFile();
  RawSlot slot;
  slot.IndexBefore = last;
  slot.FileNumber =
      after >= 1 && after < RawRingSize ? static_cast<Integer>(after + 1) : Integer{1};
  // A missing index with no ring file is a folder that never saved a run.
  slot.IndexDamaged = !last && (platform::Folder().Exists(RawIndexFile) || after != 0);
  if (last && *last >= 1) {
    slot.HoldsRun = platform::Folder().ReadAll(RawDataFileName(*last)) == RawDataText();
    if (slot.HoldsRun) slot.FileNumber = *last;
  }
  return slot;
}

std::string WriteRawData() {
  return WriteRawData(NextRawSlot());
}

std::string WriteRawData(const RawSlot& slot) {
  const std::string name = RawDataFileName(slot.FileNumber);
  auto& folder = platform::Folder();
  const std::string text = RawDataText();
  if (!slot.HoldsRun) folder.WriteAll(name, text);
  // A save retried after a failure between the two files finds the run
  // already in the ring and still gives it its record.
  folder.WriteAll(RunRecordFileName(name), RunRecordText(CurrentRunRecord(name, text, LastPoint)));
  if (slot.HoldsRun) return name;
  // The index moves on only once the run and its record are on disk.
  folder.WriteAll(RawIndexFile, RawIndexText(slot.FileNumber));
  return name;
}

bool ReadRawData(std::string* fault) {
  ++OverplotCount;
  OverplotLength = 0;
  const auto refuse = [fault](const std::string& why) {
    if (fault) *fault = why;
    return false;
  };
  // The ring holds three runs: a fourth overplot would show one of them again.
  if (OverplotCount > RawRingSize) return false;
  const auto last = RawIndexNumber(platform::Folder());
  if (!last) return refuse(std::string(RawIndexFile) + ": no ring number in it");
  // What is missing is said in the operator's words: the ring's files are not theirs.
  const auto none_earlier = [&] {
    if (OverplotCount == 1) return refuse("no earlier run is saved yet");
    const int shown = OverplotCount - 1;
    return refuse("only " + std::to_string(shown) + " earlier run" +
                  (shown == 1 ? " is" : "s are") + " saved");
  };
  if (*last == 0) return none_earlier();
  Integer file_number = static_cast<Integer>(*last - OverplotCount);
  if (file_number < 1) file_number = static_cast<Integer>(file_number + RawRingSize);

  const std::string name = RawDataFileName(file_number);
  const auto bytes = platform::Folder().ReadAll(name);
  if (!bytes) return none_earlier();
  std::optional<RawRun> run;
  try {
    run = ParseRawData(*bytes, RawDataTail::Ignored);
  } catch (const RawDataError& error) {
    return refuse(name + ": " + error.what());
  }
  for (std::size_t i = 0; i < run->Counts.size(); ++i) OverplotCounts[i + 1] = run->Counts[i];
  OverplotLength = static_cast<Integer>(run->Counts.size());
  return true;
}

}  // namespace gdl
