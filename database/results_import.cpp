#include "database/results_import.h"

#include <charconv>
#include <optional>

#include "database/column_value.h"
#include "database/insert_statement.h"
#include "database/record_text.h"
#include "database/run_counts.h"
#include "database/schema.h"
#include "database/statistics_columns.h"
#include "database/utc_time.h"
#include "reports/ring_runs.h"
#include "reports/sample_columns.h"
#include "reports/sample_runs.h"
#include "reports/saved_results.h"
#include "shared_data/program_data.h"

namespace database {
namespace {

std::int64_t Id(const std::vector<Row>& rows) {
  return std::get<std::int64_t>(rows.at(0).at(0));
}

Blob Bytes(std::string_view bytes) {
  return Blob(bytes.begin(), bytes.end());
}

// The samples table's own columns around those of the exports.
const std::string& SampleInsert() {
  static const std::string text = [] {
    std::vector<std::string_view> columns = {"import_id", "instrument", "folder"};
    for (const gdl::SampleColumn& column : gdl::SampleColumns()) columns.push_back(column.name);
    columns.push_back("raw_record");
    return InsertStatement("samples", columns, " RETURNING id");
  }();
  return text;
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

  void Import(const gdl::SavedSample& sample, const gdl::SampleRun* run) {
    const std::string lab_number = RecordText(sample.lab_number);
    const auto same_key = database_.Query(
        "SELECT raw_record FROM samples WHERE instrument = $1 AND folder = $2 AND "
        "record_number = $3 AND lab_number = $4 AND date_time = $5",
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
        "lab_number = $3 AND date_time = $4 AND raw_record = $5",
        {instrument_, folder_, lab_number, sample.date_time, record});
    if (Id(renumbered) > 0) {
      ++report_.samples_present;
      return;
    }
    std::vector<Value> values = {import_id_, instrument_, folder_};
    const gdl::SampleRow row{sample, run};
    for (const gdl::SampleColumn& column : gdl::SampleColumns())
      values.push_back(DatabaseValue(column.kind, column.value(row)));
    values.emplace_back(record);
    const std::int64_t id = Id(database_.Query(SampleInsert(), values));
    for (std::size_t k = 0; k < gdl::GravelPhiClasses.size(); ++k) {
      AddPhiClass(id, gdl::GravelPhiClasses[k], sample.gravel_percent[k]);
    }
    for (std::size_t k = 0; k < gdl::StoredPhiClasses.size(); ++k) {
      AddPhiClass(id, gdl::StoredPhiClasses[k], sample.phi_percent[k]);
    }
    ++report_.samples_added;
  }

  void Import(const gdl::RingRun& ring_run) {
    const gdl::RawRun& run = ring_run.run;
    const std::string lab_number = RecordText(gdl::RingRunLabNumber(run));
    const std::string sample_id = RecordText(gdl::RingRunSampleId(run));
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
    AddStatistics(id, run, ring_run.record ? ring_run.record->delay_factor : delay_factor_);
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
    database_.Query(StatisticsInsert(),
                    StatisticsRow(raw_run, delay_factor, AnalyzeRingRun(run, delay_factor)));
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
        "sample_id = $4 ORDER BY date_time DESC, id DESC LIMIT 1",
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
  if (contents.saved.readable) contents.ring = gdl::ReadRingRuns(folder, contents.ring_problems);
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
  const auto runs = gdl::SampleRuns(contents.saved, contents.ring);
  for (std::size_t k = 0; k < contents.saved.samples.size(); ++k)
    importer.Import(contents.saved.samples[k], runs[k] ? &*runs[k] : nullptr);
  for (const gdl::RingRun& run : contents.ring) importer.Import(run);
  importer.Finish();
  transaction.Commit();
  return report;
}

}  // namespace database
