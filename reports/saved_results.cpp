#include "reports/saved_results.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "platform/durable_write.h"
#include "platform/files.h"
#include "reports/result_files.h"
#include "reports/result_files_state.h"

namespace gdl {

namespace {

// One more than the count record can hold: a damaged index never makes us
// read more than that.
constexpr long MostRecords = MaxRecordCount + 1;

struct Field {
  const char* name;
  std::size_t offset;
  std::size_t width;
};

constexpr Field LabField{"lab number", 6, 5};
constexpr Field MarkField{"mark", 11, 3};
constexpr std::array<Field, 5> TextFields = {{{"sample id", 14, 16},
                                              {"project id", 30, 16},
                                              {"cruise id", 46, 16},
                                              {"requested by", 62, 16},
                                              {"operator", 78, 16}}};
constexpr Field DateField{"date", 94, 8};
constexpr Field TimeField{"time", 102, 8};
constexpr std::array<Field, 3> WeightFields = {
    {{"sample weight", 110, 7}, {"coarse weight", 117, 7}, {"sand weight", 124, 7}}};
constexpr std::size_t GravelOffset = 131;
constexpr std::size_t PhiOffset = 156;
constexpr std::size_t PercentWidth = 5;

// A record that cannot be exported; the message says which field and why.
struct Damage {
  std::string what;
};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return text.substr(0, 0);
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view Bytes(std::string_view record, const Field& field) {
  return record.substr(field.offset, field.width);
}

std::string Quoted(std::string_view text) {
  // Appended: GCC 12 -O3 warns falsely (-Wrestrict) on "\"" + string.
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// The free-format text of a number: digits, a point, a sign, an exponent.
// Nothing else, so "inf" or "nan" or stray bytes are damage, not values.
std::optional<double> Number(std::string_view record, const Field& field) {
  const std::string_view text = Trimmed(Bytes(record, field));
  if (text.empty()) return std::nullopt;
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
  });
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!plain || error != std::errc{} || end != text.data() + text.size())
    throw Damage{std::string(field.name) + " " + Quoted(Bytes(record, field)) + " is not a number"};
  return value;
}

std::optional<int> Digits(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0)
    return std::nullopt;
  return value;
}

// The date field is month (free format, so " 3" for March), day, year; the
// time field is HH:MM:SS.
std::string IsoDateTime(std::string_view record) {
  const std::string_view date = Bytes(record, DateField);
  const auto month = Digits(date.substr(0, 2));
  const auto day = Digits(date.substr(2, 2));
  const auto year = Digits(date.substr(4, 4));
  const bool date_ok =
      month && day && year && date[2] != ' ' && date[4] != ' ' &&
      std::chrono::year_month_day(std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                                  std::chrono::day(unsigned(*day)))
          .ok();
  if (!date_ok) throw Damage{"date " + Quoted(date) + " is not a month, day and year"};

  const std::string_view time = Bytes(record, TimeField);
  const auto hour = Digits(time.substr(0, 2));
  const auto minute = Digits(time.substr(3, 2));
  const auto second = Digits(time.substr(6, 2));
  const bool time_ok = time[2] == ':' && time[5] == ':' && time[0] != ' ' && time[3] != ' ' &&
                       time[6] != ' ' && hour && *hour < 24 && minute && *minute < 60 && second &&
                       *second < 60;
  if (!time_ok) throw Damage{"time " + Quoted(time) + " is not HH:MM:SS"};

  char iso[64];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", *year, *month, *day, *hour,
                *minute, *second);
  return iso;
}

SavedSample Decode(long number, std::string_view record) {
  if (record.size() < DataRecordLength)
    throw Damage{"only " + std::to_string(record.size()) + " of its " +
                 std::to_string(DataRecordLength) + " bytes are present"};
  if (std::all_of(record.begin(), record.end(), [](char c) { return c == '\0'; }))
    throw Damage{"never written (all its bytes are zero)"};
  if (const auto zero = record.find('\0'); zero != std::string_view::npos)
    throw Damage{"a zero byte at offset " + std::to_string(zero)};
  if (Bytes(record, MarkField) != "GDL")
    throw Damage{"no \"GDL\" mark at offset " + std::to_string(MarkField.offset)};

  SavedSample sample;
  sample.record = number;
  sample.raw_record = std::string(record);
  sample.lab_number = Trimmed(Bytes(record, LabField));
  std::string* texts[] = {&sample.sample_id, &sample.project_id, &sample.cruise_id,
                          &sample.requested_by, &sample.operator_name};
  for (std::size_t i = 0; i < TextFields.size(); ++i)
    *texts[i] = Trimmed(Bytes(record, TextFields[i]));
  sample.date_time = IsoDateTime(record);
  sample.sample_weight = Number(record, WeightFields[0]);
  sample.coarse_weight = Number(record, WeightFields[1]);
  sample.sand_weight = Number(record, WeightFields[2]);
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string gravel = "gravel " + std::to_string(GravelPhiClasses[k]) + " phi";
    const std::string phi = "phi " + std::to_string(StoredPhiClasses[k]);
    sample.gravel_percent[k] =
        Number(record, {gravel.c_str(), GravelOffset + k * PercentWidth, PercentWidth});
    sample.phi_percent[k] =
        Number(record, {phi.c_str(), PhiOffset + k * PercentWidth, PercentWidth});
  }
  return sample;
}

// The count as the save's consistency check reads it; nothing when it is no
// count the program could have written.
std::optional<long> StoredCount(const ResultFilesState& state) {
  if (!state.count || *state.count < 0 || *state.count > MaxRecordCount) return std::nullopt;
  return state.count;
}

std::string Range(long first, long last) {
  return first == last ? "record " + std::to_string(first)
                       : "records " + std::to_string(first) + " to " + std::to_string(last);
}

// Records a file holds beyond the count: one is what an interrupted save
// leaves while its journal says so (the next save writes over it); any other
// means the count is wrong.
void NoteBeyondCount(SavedResults& results, std::string_view file, long held, long count,
                     long first_number_offset, bool interrupted) {
  if (held <= count) return;
  const std::string records = Range(count + 1 + first_number_offset, held + first_number_offset);
  if (interrupted && held == count + 1)
    results.warnings.push_back(std::string(file) + " " + records + ": beyond the count of " +
                               std::to_string(count) +
                               ", left by an unfinished save; not exported");
  else
    results.problems.push_back(std::string(file) + " holds " + std::to_string(held) +
                               " records, GDL.NDX counts " + std::to_string(count) + ": " +
                               records + (held == count + 1 ? " is" : " are") +
                               " not exported (check --repair sets the count)");
}

// Why GDL.NDX cannot be read: the system's reason where there is one.
std::string IndexFailure(const platform::FileLook& index) {
  const std::string name(ResultIndexFile);
  if (index.failure == 0 || index.failure == ENOENT) return name + ": cannot be opened";
  return platform::FileFailure(name, index.failure);
}

// The first `most` bytes of what a look read; nothing when it could not read.
// Sizes come from the file, never from a count it holds.
std::optional<std::string> Head(const platform::FileLook& look, std::size_t most) {
  if (!look.head) return std::nullopt;
  return look.head->substr(0, most);
}

}  // namespace

std::optional<std::string> DataRecordDamage(std::string_view record) {
  try {
    (void)Decode(0, record);
  } catch (const Damage& damage) {
    return damage.what;
  }
  return std::nullopt;
}

SavedResults ReadSavedResults(const std::filesystem::path& folder) {
  SavedResults results;
  const std::string index_name(ResultIndexFile);
  const std::string data_name(ResultDataFile);

  // Each file is read once, as far as anything in it can be exported.
  const platform::Files files(folder);
  const ResultFileLooks looks =
      LookAtResultFiles(files, static_cast<std::size_t>(MostRecords + 1) * IndexRecordLength,
                        static_cast<std::size_t>(MostRecords) * DataRecordLength);
  const bool has_index = looks.index.exists;
  const ResultFilesState state = InspectResultFiles(looks);
  // A GDL.DAT that is there and cannot be read is said as the system says it.
  if (const int failure = looks.data.failure; failure != 0 && failure != ENOENT) {
    results.problems.push_back(platform::FileFailure(data_name, failure));
    return results;
  }
  const long data_records = std::min(state.data_records, MostRecords);
  // -1 when there is no count to go by.
  const long count = has_index ? StoredCount(state).value_or(-1) : -1;
  const bool counted = count >= 0;
  const auto index =
      Head(looks.index, (static_cast<std::size_t>(std::max(count, 0L)) + 1) * IndexRecordLength);
  if (!has_index || !index)
    results.problems.push_back(IndexFailure(looks.index) + "; the " + std::to_string(data_records) +
                               " whole records of " + data_name + " are read without their count");
  else if (!counted)
    results.problems.push_back(index_name + " record 1: the count " +
                               Quoted(index->substr(0, std::min(index->size(), CountFieldWidth))) +
                               " is no sample count; the " + std::to_string(data_records) +
                               " whole records of " + data_name + " are read");
  const long exported = counted ? count : data_records;

  const auto data = Head(looks.data, static_cast<std::size_t>(exported) * DataRecordLength);
  if (!data) {
    if (exported > 0 || !has_index) results.problems.push_back(data_name + ": cannot be opened");
    results.readable = has_index && index && exported == 0;
    return results;
  }
  results.readable = true;

  if (counted) {
    const bool interrupted = state.interrupted.has_value();
    NoteBeyondCount(results, data_name, state.data_records, count, 0, interrupted);
    NoteBeyondCount(results, index_name, state.index_entries, count, 1, interrupted);
    if (state.index_entries < count)
      results.problems.push_back(index_name + " " + Range(state.index_entries + 2, count + 1) +
                                 ": missing; GDL.NDX counts " + std::to_string(count));
  }

  const std::string_view bytes(*data);
  for (long number = 1; number <= exported; ++number) {
    const std::size_t start = static_cast<std::size_t>(number - 1) * DataRecordLength;
    if (start >= bytes.size()) {
      results.problems.push_back(data_name + " " + Range(number, exported) +
                                 ": missing; the file ends after " +
                                 std::to_string(bytes.size() / DataRecordLength) + " records");
      break;
    }
    try {
      results.samples.push_back(Decode(number, bytes.substr(start, DataRecordLength)));
    } catch (const Damage& damage) {
      results.problems.push_back(data_name + " record " + std::to_string(number) + ": " +
                                 damage.what + "; skipped");
      continue;
    }
    // The index entry names the same lab number; a difference is damage in
    // one of them, so say so but keep the data record's own fields.
    const std::size_t entry = static_cast<std::size_t>(number) * IndexRecordLength;
    if (counted && index && index->size() >= entry + IndexRecordLength) {
      const std::string_view named = Trimmed(std::string_view(*index).substr(entry, 5));
      if (named != results.samples.back().lab_number)
        results.problems.push_back(index_name + " record " + std::to_string(number + 1) +
                                   ": names " + Quoted(named) + ", " + data_name + " record " +
                                   std::to_string(number) + " holds " +
                                   Quoted(results.samples.back().lab_number));
    }
  }
  return results;
}

}  // namespace gdl
