// Databases written by earlier loaders: a version-1 database, as the first
// released loader left it, is brought to the current tables inside the
// import, keeps its rows under their new names, and ends up with the same
// tables as a database made new.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "database/results_import.h"
#include "database/schema.h"
#include "database/tests/backends.h"
#include "database/tests/intercepted_database.h"
#include "database/tests/saved_folder.h"
#include "reports/sample_columns.h"

namespace database::testing {
namespace {

const std::filesystem::path Fixtures = GDL_DATABASE_FIXTURES;
// The folder the version-1 sample was imported from; the test puts its own there.
constexpr std::string_view DumpedFolder = "/srv/instrument-1/work";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Column {
  std::string table, name, type;
  auto operator<=>(const Column&) const = default;
};

std::vector<Column> Columns(Database& database) {
  std::vector<Column> columns;
  if (database.dialect() == Dialect::Sqlite) {
    for (const auto& table :
         database.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      const auto name = std::get<std::string>(table[0]);
      for (const auto& column :
           database.Query("SELECT name, type FROM pragma_table_info($1)", {name})) {
        columns.push_back(
            {name, std::get<std::string>(column[0]), std::get<std::string>(column[1])});
      }
    }
  } else {
    for (const auto& column :
         database.Query("SELECT table_name::text, column_name::text, data_type::text FROM "
                        "information_schema.columns WHERE table_schema = current_schema()")) {
      columns.push_back({std::get<std::string>(column[0]), std::get<std::string>(column[1]),
                         std::get<std::string>(column[2])});
    }
  }
  std::sort(columns.begin(), columns.end());
  return columns;
}

std::int64_t Scalar(Database& database, const std::string& sql) {
  return std::get<std::int64_t>(database.Query(sql, {}).at(0).at(0));
}

// A database that fails at the import's first row, once the schema is up to date.
class FailingAtFirstRow final : public InterceptedDatabase {
 public:
  using InterceptedDatabase::InterceptedDatabase;

 private:
  void BeforeQuery(std::string_view sql) override {
    if (sql.starts_with("INSERT INTO imports")) throw DatabaseError("the disk is full");
  }
};

class SchemaMigrationTest : public BackendTest {
 protected:
  // The version-1 dump of this backend, its sample's folder now ours.
  void LoadVersionOne() {
    for (const char* name : {"GDL.DAT", "GDL.NDX", "RawDat1.dat", "RawIndex.dat"})
      std::filesystem::copy_file(Fixtures / "results_v1_folder" / name, folder_.path() / name);
    std::string dump =
        FileText(Fixtures / (GetParam() == Backend::Sqlite ? "results_v1.sqlite.sql"
                                                           : "results_v1.postgres.sql"));
    const std::string folder = std::filesystem::canonical(folder_.path()).string();
    for (auto at = dump.find(DumpedFolder); at != std::string::npos;
         at = dump.find(DumpedFolder, at + folder.size()))
      dump.replace(at, DumpedFolder.size(), folder);
    Open(url())->Execute(dump);
  }

  ImportReport Import() {
    auto database = Open(url());
    return ImportResults(*database, {"settling-tube-1", folder_.path()},
                         ReadFolder(folder_.path()));
  }

  TemporaryFolder folder_;
};

TEST_P(SchemaMigrationTest, AVersionOneDatabaseIsBroughtUpToDateAndKeepsItsRows) {
  LoadVersionOne();
  const ImportReport report = Import();
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  // Found again through the renamed key columns: nothing doubled.
  EXPECT_EQ(report.samples_added, 0);
  EXPECT_EQ(report.samples_present, 1);
  EXPECT_EQ(report.raw_runs_present, 1);

  auto database = Open(url());
  EXPECT_EQ(Scalar(*database, "SELECT max(version) FROM schema_version"), SchemaVersion);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM schema_version"), SchemaVersion);
  const auto rows = database->Query(
      "SELECT record_number, lab_number, date_time, operator_name, phi2_percent FROM samples", {});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), 1);
  EXPECT_EQ(std::get<std::string>(rows[0][1]), "AB123");
  std::string date_time = std::get<std::string>(rows[0][2]);
  std::replace(date_time.begin(), date_time.end(), ' ', 'T');
  EXPECT_EQ(date_time, "2000-03-15T10:20:37");
  EXPECT_EQ(std::get<std::string>(rows[0][3]), "Ann");
  EXPECT_EQ(std::get<double>(rows[0][4]), 32.0);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM statistics"), 1);
}

// A database the previous loader left: version 2, its samples without the
// run's columns. It gains them; its rows keep theirs and have no run
// figures, and a sample imported now has them.
TEST_P(SchemaMigrationTest, AVersionTwoDatabaseGainsTheRunColumns) {
  LoadVersionOne();
  {
    auto database = Open(url());
    database->Execute(SchemaMigrations[0].sql);
    database->Query("INSERT INTO schema_version (version, applied_at) VALUES (2, $1)",
                    {std::string("2026-12-01T09:00:00Z")});
  }
  EXPECT_TRUE(Import().problems.empty());
  SavedFolder saved;
  SampleToSave sample;
  sample.lab_digits = "777";
  saved.Save(sample, SettlingRun(1200, 200));
  auto database = Open(url());
  ImportResults(*database, {"settling-tube-1", saved.path()}, ReadFolder(saved.path()));

  EXPECT_EQ(Scalar(*database, "SELECT max(version) FROM schema_version"), SchemaVersion);
  const auto rows = database->Query(
      "SELECT lab_number, operator_name, raw_file, quarter_phi_0_00_percent, quarter_mean_phi, "
      "quality_flags FROM samples ORDER BY id",
      {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(rows[0][0]), "AB123");
  EXPECT_EQ(std::get<std::string>(rows[0][1]), "Ann");
  for (std::size_t k = 2; k < rows[0].size(); ++k)
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[0][k])) << k;
  EXPECT_EQ(std::get<std::string>(rows[1][0]), "AB777");
  EXPECT_EQ(std::get<std::string>(rows[1][2]), "RawDat1.dat");
  EXPECT_TRUE(std::holds_alternative<double>(rows[1][3]));
  EXPECT_TRUE(std::holds_alternative<double>(rows[1][4]));
  EXPECT_TRUE(std::holds_alternative<std::string>(rows[1][5]));
}

// The steps are part of the import's transaction: an import that fails
// leaves the database at its old version, with its old names.
TEST_P(SchemaMigrationTest, AFailedImportLeavesTheOldVersionAsItWas) {
  LoadVersionOne();
  FailingAtFirstRow failing(Open(url()));
  EXPECT_THROW(
      ImportResults(failing, {"settling-tube-1", folder_.path()}, ReadFolder(folder_.path())),
      DatabaseError);
  auto database = Open(url());
  EXPECT_EQ(Scalar(*database, "SELECT max(version) FROM schema_version"), 1);
  EXPECT_EQ(database->Query("SELECT taken_at FROM samples", {}).size(), 1u);
}

TEST_P(SchemaMigrationTest, AMigratedDatabaseHasTheTablesOfANewOne) {
  LoadVersionOne();
  Import();
  const auto migrated = Columns(*Open(url()));

  const TemporaryFolder fresh_folder;
  std::unique_ptr<Database> fresh;
  std::unique_ptr<PostgresServer> fresh_server;
  if (GetParam() == Backend::Sqlite) {
    fresh = Open("sqlite:" + (fresh_folder.path() / "new.sqlite").string());
  } else {
    std::string why_not;
    fresh_server = PostgresServer::Start(why_not);
    ASSERT_TRUE(fresh_server) << why_not;
    fresh = Open(fresh_server->ConnectionString());
  }
  {
    Transaction transaction(*fresh);
    EnsureSchema(*fresh);
    transaction.Commit();
  }
  EXPECT_EQ(migrated, Columns(*fresh));
}

// Every export column is a column of the samples table, of its kind's type:
// a column added to the exports without its migration step fails here.
TEST_P(SchemaMigrationTest, EveryExportColumnIsInTheSamplesTable) {
  auto database = Open(url());
  {
    Transaction transaction(*database);
    EnsureSchema(*database);
    transaction.Commit();
  }
  const auto columns = Columns(*database);
  const bool sqlite = database->dialect() == Dialect::Sqlite;
  for (const gdl::SampleColumn& column : gdl::SampleColumns()) {
    SCOPED_TRACE(std::string(column.name));
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
      return c.table == "samples" && c.name == column.name;
    });
    ASSERT_NE(found, columns.end());
    const std::string_view type = gdl::SqlType(column.kind);
    if (type == "{REAL}") {
      EXPECT_EQ(found->type, sqlite ? "REAL" : "double precision");
    } else if (type == "{TIMESTAMP}") {
      EXPECT_EQ(found->type, sqlite ? "TEXT" : "timestamp without time zone");
    } else {
      EXPECT_EQ(found->type, sqlite ? std::string(type) : type == "TEXT" ? "text" : "integer");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaMigrationTest, kBuiltBackends, BackendName);

}  // namespace
}  // namespace database::testing
