#include "database/results_import.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "database/record_text.h"
#include "database/run_counts.h"
#include "database/schema.h"
#include "database/utc_time.h"
#include "reports/raw_data_files.h"
#include "reports/raw_data_reader.h"
#include "reports/run_record.h"
#include "reports/saved_results.h"
#include "shared_data/program_data.h"

namespace database {
namespace {

// A raw-data file holds at most 4854 short lines; anything much larger is
// not one, and is not read into memory whole.
constexpr std::uintmax_t MostRawDataBytes = 1 << 20;
// The record fields the raw-data file's lines are cut to when saved.
constexpr std::size_t LabNumberWidth = 5;
constexpr std::size_t SampleIdWidth = 16;
constexpr std::size_t StatisticsColumns = 29;

std::int64_t Id(const std::vector<Row>& rows) {
  return std::get<std::int64_t>(rows.at(0).at(0));
}

Blob Bytes(std::string_view bytes) {
  return Blob(bytes.begin(), bytes.end());
}

Value Number(const std::optional<double>& number) {
  return number ? Value(*number) : Value(std::monostate{});
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The time step as the program keeps it, a single, in its shortest decimal
// form (0.05, not 0.0500000007).
double TimeStepSeconds() {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, gdl::TimeStep).ptr;
  double seconds = 0;
  std::from_chars(text, end, seconds);
  return seconds;
}

// The folder as the database names it: its absolute path, links resolved
// where they can be, so two spellings of one folder are one folder.
std::string FolderName(const std::filesystem::path& folder) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(folder, error);
  const auto canonical = std::filesystem::weakly_canonical(absolute, error);
  return (error ? absolute : canonical).string();
}

// The delay factor of the run record beside a ring file, when the record
// describes the run in it; a record that does not is reported.
std::optional<int> RecordedDelay(const std::filesystem::path& folder, const std::string& name,
                                 std::string_view raw_bytes, std::vector<std::string>& problems) {
  const std::string record_name = gdl::RunRecordFileName(name);
  std::ifstream in(folder / record_name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string fault;
  const auto record = gdl::ParseRunRecord(text.str(), fault);
  if (record && record->raw_crc32 != gdl::RawDataChecksum(raw_bytes))
    fault = "it describes another run than the one in " + name;
  if (!fault.empty()) {
    problems.push_back(record_name + ": not used (" + fault + ")");
    return std::nullopt;
  }
  return record->delay_factor;
}

// The ring's files that exist; a damaged one is reported and left out.
std::vector<RingRun> ReadRing(const std::filesystem::path& folder,
                              std::vector<std::string>& problems) {
  std::vector<RingRun> runs;
  for (gdl::Integer number = 1; number <= gdl::RawRingSize; ++number) {
    const std::string name = gdl::RawDataFileName(number);
    const auto path = folder / name;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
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
      runs.push_back(
          {name, gdl::ParseRawData(bytes), RecordedDelay(folder, name, bytes, problems)});
    } catch (const gdl::RawDataError& damage) {
      problems.push_back(name + ": " + damage.what() + "; skipped");
    }
  }
  return runs;
}

class Importer {
 public:
  Importer(Database& database, const ImportSource& source, ImportReport& report)
      : database_(database),
        instrument_(source.instrument),
        folder_(FolderName(source.folder)),
        delay_factor_(source.delay_factor),
        report_(report) {}

  void Begin() {
    import_id_ = Id(database_.Query(
        "INSERT INTO imports (imported_at, instrument, folder, samples_added, samples_present, "
        "raw_runs_added, problems) VALUES ($1, $2, $3, 0, 0, 0, 0) RETURNING id",
        {UtcNow(), instrument_, folder_}));
  }

  void Import(const gdl::SavedSample& sample) {
    const std::string lab_number = RecordText(sample.lab_number);
    const auto same_key = database_.Query(
        "SELECT raw_record FROM samples WHERE instrument = $1 AND folder = $2 AND "
        "record_number = $3 AND lab_number = $4 AND taken_at = $5",
        {instrument_, folder_, std::int64_t{sample.record}, lab_number, sample.date_time});
    const Blob record = Bytes(sample.raw_record);
    if (!same_key.empty()) {
      if (std::get<Blob>(same_key[0][0]) == record) {
        ++report_.samples_present;
      } else {
        report_.problems.push_back("GDL.DAT record " + std::to_string(sample.record) + " (" +
                                   lab_number + ", " + sample.date_time +
                                   "): in the database already with other contents; the "
                                   "stored row is kept");
      }
      return;
    }
    const auto renumbered = database_.Query(
        "SELECT count(*) FROM samples WHERE instrument = $1 AND folder = $2 AND "
        "lab_number = $3 AND taken_at = $4 AND raw_record = $5",
        {instrument_, folder_, lab_number, sample.date_time, record});
    if (Id(renumbered) > 0) {
      ++report_.samples_present;
      return;
    }
    const std::int64_t id = Id(database_.Query(
        "INSERT INTO samples (import_id, instrument, folder, record_number, lab_number, taken_at, "
        "sample_id, project_id, cruise_id, requested_by, operator_name, sample_weight_g, "
        "coarse_weight_g, sand_weight_g, gravel_minus5_phi_percent, gravel_minus4_phi_percent, "
        "gravel_minus3_phi_percent, gravel_minus2_phi_percent, gravel_minus1_phi_percent, "
        "phi0_percent, phi1_percent, phi2_percent, phi3_percent, phi4_percent, raw_record) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, "
        "$19, $20, $21, $22, $23, $24, $25) RETURNING id",
        {import_id_,
         instrument_,
         folder_,
         std::int64_t{sample.record},
         lab_number,
         sample.date_time,
         RecordText(sample.sample_id),
         RecordText(sample.project_id),
         RecordText(sample.cruise_id),
         RecordText(sample.requested_by),
         RecordText(sample.operator_name),
         Number(sample.sample_weight),
         Number(sample.coarse_weight),
         Number(sample.sand_weight),
         Number(sample.gravel_percent[0]),
         Number(sample.gravel_percent[1]),
         Number(sample.gravel_percent[2]),
         Number(sample.gravel_percent[3]),
         Number(sample.gravel_percent[4]),
         Number(sample.phi_percent[0]),
         Number(sample.phi_percent[1]),
         Number(sample.phi_percent[2]),
         Number(sample.phi_percent[3]),
         Number(sample.phi_percent[4]),
         record}));
    for (std::size_t k = 0; k < gdl::GravelPhiClasses.size(); ++k) {
      AddPhiClass(id, gdl::GravelPhiClasses[k], sample.gravel_percent[k]);
    }
    for (std::size_t k = 0; k < gdl::StoredPhiClasses.size(); ++k) {
      AddPhiClass(id, gdl::StoredPhiClasses[k], sample.phi_percent[k]);
    }
    ++report_.samples_added;
  }

  void Import(const RingRun& ring_run) {
    const gdl::RawRun& run = ring_run.run;
    const std::string lab_number =
        RecordText(Trimmed((run.LabLetters + run.LabDigits).substr(0, LabNumberWidth)));
    const std::string sample_id = RecordText(Trimmed(run.SampleId.substr(0, SampleIdWidth)));
    const Value counts = CountsValue(database_.dialect(), run.Counts);
    const Value sample = MatchingSample(lab_number, sample_id);

    const auto present = database_.Query(
        "SELECT id FROM raw_runs WHERE instrument = $1 AND folder = $2 AND ring_file = $3 AND "
        "lab_number = $4 AND sample_id = $5 AND counts = $6",
        {instrument_, folder_, ring_run.file_name, lab_number, sample_id, counts});
    if (!present.empty()) {
      // A run saved before its sample's records (a save cut short between
      // the two) gets its sample once the records are there.
      if (!std::holds_alternative<std::monostate>(sample)) {
        database_.Query("UPDATE raw_runs SET sample = $1 WHERE id = $2 AND sample IS NULL",
                        {sample, present[0][0]});
      }
      ++report_.raw_runs_present;
      return;
    }
    const std::int64_t id = Id(database_.Query(
        "INSERT INTO raw_runs (import_id, sample, instrument, folder, ring_file, lab_number, "
        "sample_id, point_count, time_step_s, counts) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
        "$10) RETURNING id",
        {import_id_, sample, instrument_, folder_, ring_run.file_name, lab_number, sample_id,
         static_cast<std::int64_t>(run.Counts.size()), TimeStepSeconds(), counts}));
    AddStatistics(id, run, ring_run.recorded_delay.value_or(delay_factor_));
    ++report_.raw_runs_added;
  }

  void Finish() {
    database_.Query(
        "UPDATE imports SET samples_added = $1, samples_present = $2, raw_runs_added = $3, "
        "problems = $4 WHERE id = $5",
        {std::int64_t{report_.samples_added}, std::int64_t{report_.samples_present},
         std::int64_t{report_.raw_runs_added}, static_cast<std::int64_t>(report_.problems.size()),
         import_id_});
  }

 private:
  void AddStatistics(std::int64_t raw_run, const gdl::RawRun& run, int delay_factor) {
    const RunStatistics analysed = AnalyzeRingRun(run, delay_factor);
    std::vector<Value> values = {raw_run, std::int64_t{delay_factor}};
    if (!analysed.statistics) {
      values.emplace_back(analysed.no_result);
      values.resize(StatisticsColumns);
    } else {
      const gdl::GrainSizeStatistics& statistics = *analysed.statistics;
      const gdl::FolkWardMeasures& folk_ward = statistics.folk_ward;
      const gdl::MomentMeasures& moments = statistics.moments;
      values.insert(values.end(),
                    {std::monostate{}, folk_ward.mean, folk_ward.sorting, folk_ward.skewness,
                     folk_ward.kurtosis, std::string(folk_ward.mean_class),
                     std::string(folk_ward.sorting_class), std::string(folk_ward.skewness_class),
                     std::string(folk_ward.kurtosis_class), moments.mean, moments.sorting,
                     Number(moments.skewness), Number(moments.kurtosis)});
      for (const double phi : statistics.percentile_phi) values.emplace_back(phi);
      for (const double um : statistics.diameter_um) values.emplace_back(um);
      values.insert(values.end(),
                    {statistics.remainder_percent, std::int64_t{statistics.tail_assumed()}});
    }
    database_.Query(
        "INSERT INTO statistics (raw_run, delay_factor, no_result, mean_phi, sorting_phi, "
        "skewness, kurtosis, mean_class, sorting_class, skewness_class, kurtosis_class, "
        "moment_mean_phi, moment_sorting_phi, moment_skewness, moment_kurtosis, phi5, phi10, "
        "phi16, phi25, phi50, phi75, phi84, phi90, phi95, d10_um, d50_um, d90_um, "
        "remainder_percent, tail_assumed) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
        "$12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, "
        "$29)",
        values);
  }

  void AddPhiClass(std::int64_t sample, int phi, const std::optional<double>& percent) {
    if (!percent) return;
    database_.Query("INSERT INTO phi_classes (sample, phi, percent) VALUES ($1, $2, $3)",
                    {sample, std::int64_t{phi}, *percent});
  }

  // The latest sample of this folder with the run's lab number and sample
  // id: the ring holds the last runs saved, so an older namesake is not it.
  Value MatchingSample(const std::string& lab_number, const std::string& sample_id) {
    const auto rows = database_.Query(
        "SELECT id FROM samples WHERE instrument = $1 AND folder = $2 AND lab_number = $3 AND "
        "sample_id = $4 ORDER BY taken_at DESC, id DESC LIMIT 1",
        {instrument_, folder_, lab_number, sample_id});
    return rows.empty() ? Value(std::monostate{}) : rows[0][0];
  }

  Database& database_;
  std::string instrument_;
  std::string folder_;
  int delay_factor_;
  ImportReport& report_;
  Value import_id_;
};

}  // namespace

FolderContents ReadFolder(const std::filesystem::path& folder) {
  FolderContents contents;
  contents.saved = gdl::ReadSavedResults(folder);
  if (contents.saved.readable) contents.ring = ReadRing(folder, contents.ring_problems);
  return contents;
}

ImportReport ImportResults(Database& database, const ImportSource& source,
                           const FolderContents& contents) {
  ImportReport report;
  report.problems = contents.saved.problems;
  report.problems.insert(report.problems.end(), contents.ring_problems.begin(),
                         contents.ring_problems.end());
  report.warnings = contents.saved.warnings;
  if (!contents.saved.readable) return report;

  Transaction transaction(database);
  EnsureSchema(database);
  Importer importer(database, source, report);
  importer.Begin();
  for (const gdl::SavedSample& sample : contents.saved.samples) importer.Import(sample);
  for (const RingRun& run : contents.ring) importer.Import(run);
  importer.Finish();
  transaction.Commit();
  return report;
}

}  // namespace database
