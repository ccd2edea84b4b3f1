#include "database/schema.h"

#include <string>

#include "database/utc_time.h"

namespace database {
namespace {

// The tables of version 1 in one text for both databases; the words in
// braces are the column types that differ between them. Later versions are
// reached by the migration steps, so this text stays as it was released.
constexpr std::string_view FirstTables = R"(
CREATE TABLE schema_version (
  version INTEGER NOT NULL,
  applied_at {TIMESTAMPTZ} NOT NULL
);
CREATE TABLE imports (
  id {ID},
  imported_at {TIMESTAMPTZ} NOT NULL,
  instrument TEXT NOT NULL,
  folder TEXT NOT NULL,
  samples_added INTEGER NOT NULL,
  samples_present INTEGER NOT NULL,
  raw_runs_added INTEGER NOT NULL,
  problems INTEGER NOT NULL
);
CREATE TABLE samples (
  id {ID},
  import_id BIGINT NOT NULL REFERENCES imports (id),
  instrument TEXT NOT NULL,
  folder TEXT NOT NULL,
  record_number INTEGER NOT NULL,
  lab_number TEXT NOT NULL,
  taken_at {TIMESTAMP} NOT NULL,
  sample_id TEXT NOT NULL,
  project_id TEXT NOT NULL,
  cruise_id TEXT NOT NULL,
  requested_by TEXT NOT NULL,
  operator_name TEXT NOT NULL,
  sample_weight_g {REAL},
  coarse_weight_g {REAL},
  sand_weight_g {REAL},
  gravel_minus5_phi_percent {REAL},
  gravel_minus4_phi_percent {REAL},
  gravel_minus3_phi_percent {REAL},
  gravel_minus2_phi_percent {REAL},
  gravel_minus1_phi_percent {REAL},
  phi0_percent {REAL},
  phi1_percent {REAL},
  phi2_percent {REAL},
  phi3_percent {REAL},
  phi4_percent {REAL},
  raw_record {BLOB} NOT NULL,
  UNIQUE (instrument, folder, record_number, lab_number, taken_at)
);
CREATE INDEX samples_by_cruise ON samples (cruise_id);
CREATE INDEX samples_by_lab_number ON samples (instrument, folder, lab_number, taken_at);
CREATE TABLE phi_classes (
  sample BIGINT NOT NULL REFERENCES samples (id),
  phi INTEGER NOT NULL,
  percent {REAL} NOT NULL,
  PRIMARY KEY (sample, phi)
);
CREATE TABLE raw_runs (
  id {ID},
  import_id BIGINT NOT NULL REFERENCES imports (id),
  sample BIGINT REFERENCES samples (id),
  instrument TEXT NOT NULL,
  folder TEXT NOT NULL,
  ring_file TEXT NOT NULL,
  lab_number TEXT NOT NULL,
  sample_id TEXT NOT NULL,
  point_count INTEGER NOT NULL,
  time_step_s {REAL} NOT NULL,
  counts {COUNTS} NOT NULL
);
CREATE INDEX raw_runs_by_file ON raw_runs (instrument, folder, ring_file);
CREATE TABLE statistics (
  raw_run BIGINT PRIMARY KEY REFERENCES raw_runs (id),
  delay_factor INTEGER NOT NULL,
  no_result TEXT,
  mean_phi {REAL},
  sorting_phi {REAL},
  skewness {REAL},
  kurtosis {REAL},
  mean_class TEXT,
  sorting_class TEXT,
  skewness_class TEXT,
  kurtosis_class TEXT,
  moment_mean_phi {REAL},
  moment_sorting_phi {REAL},
  moment_skewness {REAL},
  moment_kurtosis {REAL},
  phi5 {REAL},
  phi10 {REAL},
  phi16 {REAL},
  phi25 {REAL},
  phi50 {REAL},
  phi75 {REAL},
  phi84 {REAL},
  phi90 {REAL},
  phi95 {REAL},
  d10_um {REAL},
  d50_um {REAL},
  d90_um {REAL},
  remainder_percent {REAL},
  tail_assumed {BOOLEAN}
);
)";

struct ColumnType {
  std::string_view word;
  std::string_view sqlite;
  std::string_view postgres;
};

constexpr ColumnType ColumnTypes[] = {
    {"{ID}", "INTEGER PRIMARY KEY", "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"},
    {"{TIMESTAMP}", "TEXT", "TIMESTAMP"},
    {"{TIMESTAMPTZ}", "TEXT", "TIMESTAMPTZ"},
    {"{REAL}", "REAL", "DOUBLE PRECISION"},
    {"{BLOB}", "BLOB", "BYTEA"},
    {"{COUNTS}", "BLOB", "SMALLINT[]"},
    {"{BOOLEAN}", "INTEGER", "BOOLEAN"},
};

std::string ForDialect(std::string_view sql, Dialect dialect) {
  std::string text(sql);
  for (const ColumnType& type : ColumnTypes) {
    const std::string_view replacement = dialect == Dialect::Sqlite ? type.sqlite : type.postgres;
    for (auto at = text.find(type.word); at != std::string::npos;
         at = text.find(type.word, at + replacement.size())) {
      text.replace(at, type.word.size(), replacement);
    }
  }
  return text;
}

bool HasVersionTable(Database& database) {
  const auto rows = database.dialect() == Dialect::Sqlite
                        ? database.Query(
                              "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                              "name = 'schema_version'")
                        : database.Query(
                              "SELECT count(*) FROM pg_catalog.pg_tables WHERE "
                              "schemaname = current_schema() AND tablename = 'schema_version'");
  return std::get<std::int64_t>(rows.at(0).at(0)) > 0;
}

void NoteVersion(Database& database, std::int64_t version) {
  database.Query("INSERT INTO schema_version (version, applied_at) VALUES ($1, $2)",
                 {version, UtcNow()});
}

std::int64_t CurrentVersion(Database& database) {
  const auto rows = database.Query("SELECT max(version) FROM schema_version");
  const auto* version = std::get_if<std::int64_t>(&rows.at(0).at(0));
  if (version == nullptr) throw DatabaseError("the schema_version table holds no version");
  return *version;
}

}  // namespace

void EnsureSchema(Database& database) {
  std::int64_t version = 1;
  if (!HasVersionTable(database)) {
    database.Execute(ForDialect(FirstTables, database.dialect()));
    NoteVersion(database, version);
  } else {
    version = CurrentVersion(database);
  }
  if (version > SchemaVersion) {
    throw DatabaseError("the database has schema version " + std::to_string(version) +
                        "; this loader knows version " + std::to_string(SchemaVersion) +
                        " and leaves it untouched");
  }
  if (version < 1) {
    throw DatabaseError("the database has schema version " + std::to_string(version) +
                        ", which no loader ever wrote");
  }
  for (const MigrationStep& step : SchemaMigrations) {
    if (step.to_version <= version) continue;
    database.Execute(ForDialect(step.sql, database.dialect()));
    NoteVersion(database, step.to_version);
  }
}

}  // namespace database
