#include "reports/result_files_state.h"

#include <cctype>
#include <cmath>

#include "platform/service_error.h"
#include "reports/record_fields.h"
#include "reports/result_files.h"
#include "shared_data/numbers.h"

namespace gdl {

namespace {

// Where the lab number sits in a data record, as its index record repeats it.
constexpr std::size_t DataLabOffset = 6;
constexpr std::size_t LabWidth = 5;

// The field begins with a number after its blanks (NumericValue reads any
// other text as 0, which would pass for an empty file).
bool HoldsNumber(std::string_view field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (field[i] == '+' || field[i] == '-') ++i;
  if (i < field.size() && field[i] == '.') ++i;
  return i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]));
}

std::optional<long> CountOf(const platform::Files& folder) {
  if (!folder.Exists(ResultIndexFile)) return 0;
  const auto record = folder.ReadRecord(ResultIndexFile, IndexRecordLength, 1);
  if (!record) return std::nullopt;
  const std::string_view field = std::string_view(*record).substr(0, CountFieldWidth);
  if (!HoldsNumber(field)) return std::nullopt;
  // Five characters can hold "1E+30": bound the value before rounding it.
  const Extended value = NumericValue(field);
  constexpr Extended bound = 1e9L;
  return RoundHalfEven(std::fmax(-bound, std::fmin(bound, value)));
}

std::string Records(long number, const char* what) {
  return std::to_string(number) + " " + what + (number == 1 ? "" : "s");
}

std::string Problem(const ResultFilesState& state) {
  const std::string index(ResultIndexFile);
  const std::string data(ResultDataFile);
  const std::string present = " (" + index + " holds " +
                              Records(state.index_entries, "index record") + ", " + data + " " +
                              Records(state.data_records, "data record") + ")";
  if (!state.count) return index + ": the sample count holds no number" + present;
  const long count = *state.count;
  const std::string counts = index + " counts " + Records(count, "sample");
  if (count < 0) return counts + present;
  if (count > state.data_records || state.data_records > count + 1)
    return counts + ", " + data + " holds " + Records(state.data_records, "record");
  if (count > state.index_entries || state.index_entries > count + 1)
    return counts + ", it holds " + Records(state.index_entries, "index record");
  return "";
}

// The first name beside GDL.NDX that no earlier repair has taken.
std::string CopyName(const platform::Files& folder) {
  for (int n = 1;; ++n) {
    std::string name = std::string(ResultIndexFile) + ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(folder.PathOf(name))) return name;
  }
}

}  // namespace

ResultFilesState InspectResultFiles(const platform::Files& folder) {
  ResultFilesState state;
  state.count = CountOf(folder);
  state.index_entries = std::max(0L, folder.RecordCount(ResultIndexFile, IndexRecordLength) - 1);
  state.data_records = folder.RecordCount(ResultDataFile, DataRecordLength);
  state.problem = Problem(state);
  return state;
}

std::string RepairResultCount(platform::Files& folder) {
  const auto state = InspectResultFiles(folder);
  if (state.problem.empty())
    return std::string(ResultIndexFile) + " and " + std::string(ResultDataFile) + " agree on " +
           Records(*state.count, "sample") + ", nothing to repair";
  const long count = state.data_records;
  if (count >= MaxRecordCount)
    throw platform::ServiceError(std::string(ResultDataFile) + " holds " +
                                 Records(count, "record") + ", more than " +
                                 std::string(ResultIndexFile) + " can count");
  std::string copy;
  std::string count_record(IndexRecordLength, ' ');
  if (const auto old = folder.ReadAll(ResultIndexFile)) {
    copy = CopyName(folder);
    folder.WriteAll(copy, *old);
    if (old->size() >= IndexRecordLength) count_record = old->substr(0, IndexRecordLength);
  }
  // An index record repeats its data record's lab number: the missing ones
  // are rebuilt from GDL.DAT, then the count commits them.
  for (long record = state.index_entries + 1; record <= count; ++record) {
    const auto data = folder.ReadRecord(ResultDataFile, DataRecordLength, record);
    const std::string lab =
        data ? data->substr(DataLabOffset, LabWidth) : std::string(LabWidth, ' ');
    folder.WriteRecord(ResultIndexFile, IndexRecordLength, record + 1, lab + "OGDL");
  }
  count_record.replace(
      0, CountFieldWidth,
      LeftJustified(FreeFormatNoBlank(static_cast<Integer>(count)), CountFieldWidth));
  folder.WriteRecord(ResultIndexFile, IndexRecordLength, 1, count_record);
  std::string done = std::string(ResultIndexFile) + " now counts " + Records(count, "sample") +
                     " as " + std::string(ResultDataFile) + " holds";
  if (!copy.empty()) done += "; the damaged file is kept as " + copy;
  return done;
}

}  // namespace gdl
