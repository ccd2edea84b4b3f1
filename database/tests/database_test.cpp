// The interface over both backends: values of every kind come back as they
// went in, transactions land whole or not at all, the schema knows its version.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database.h"
#include "database/schema.h"
#include "database/tests/backends.h"

namespace database::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string BlobColumn(const Database& database) {
  return database.dialect() == Dialect::Sqlite ? "BLOB" : "BYTEA";
}

std::int64_t Count(Database& database, const std::string& table) {
  return std::get<std::int64_t>(database.Query("SELECT count(*) FROM " + table).at(0).at(0));
}

using BackendValuesTest = BackendTest;

TEST_P(BackendValuesTest, TextsBytesAndNumbersComeBackUnchanged) {
  auto database = Open(url());
  database->Execute("CREATE TABLE probe (n BIGINT, r DOUBLE PRECISION, t TEXT, b " +
                    BlobColumn(*database) + ")");
  const std::vector<std::string> texts = {"",
                                          "O'Brien",
                                          "a;b",
                                          "'); DROP TABLE probe; --",
                                          "$1 ?1 :a",
                                          "Ä é ░▒▓ ½ ß µ",
                                          "\"quoted\" \\ back"};
  const std::vector<Blob> blobs = {
      {}, {0x00}, {0x27, 0x3B, 0x00, 0xFF, 0x5C, 0x80}, Blob(181, 0xDB)};
  const std::vector<std::int64_t> integers = {0, -32768, 9'000'000'000'000'000'000};
  const std::vector<double> reals = {0.0, 0.1, -12.345, 1e-300, 1234.5678};

  for (std::size_t i = 0; i < texts.size(); ++i) {
    database->Query(
        "INSERT INTO probe (n, r, t, b) VALUES ($1, $2, $3, $4)",
        {static_cast<std::int64_t>(i), reals[i % reals.size()], texts[i], blobs[i % blobs.size()]});
  }
  for (std::size_t i = 0; i < integers.size(); ++i) {
    database->Query("INSERT INTO probe (n) VALUES ($1)", {integers[i]});
  }

  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto rows = database->Query("SELECT r, t, b FROM probe WHERE n = $1 AND t IS NOT NULL",
                                      {static_cast<std::int64_t>(i)});
    ASSERT_EQ(rows.size(), 1u) << texts[i];
    EXPECT_EQ(std::get<double>(rows[0][0]), reals[i % reals.size()]);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), texts[i]);
    EXPECT_EQ(std::get<Blob>(rows[0][2]), blobs[i % blobs.size()]) << "row " << i;
  }
  for (const std::int64_t integer : integers) {
    const auto rows =
        database->Query("SELECT n, t FROM probe WHERE n = $1 AND t IS NULL", {integer});
    ASSERT_EQ(rows.size(), 1u) << integer;
    EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), integer);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[0][1]));
  }
}

TEST_P(BackendValuesTest, TransactionLandsWholeOrNotAtAll) {
  auto database = Open(url());
  database->Execute("CREATE TABLE probe (n BIGINT)");
  {
    Transaction dropped(*database);
    database->Query("INSERT INTO probe (n) VALUES ($1)", {std::int64_t{1}});
  }
  EXPECT_EQ(Count(*database, "probe"), 0);
  try {
    Transaction failed(*database);
    database->Query("INSERT INTO probe (n) VALUES ($1)", {std::int64_t{2}});
    database->Query("INSERT INTO no_such_table (n) VALUES ($1)", {std::int64_t{3}});
    failed.Commit();
    ADD_FAILURE() << "an insert into a missing table succeeded";
  } catch (const DatabaseError& error) {
    EXPECT_THAT(error.what(), HasSubstr("no_such_table"));
  }
  EXPECT_EQ(Count(*database, "probe"), 0);
  {
    Transaction kept(*database);
    database->Query("INSERT INTO probe (n) VALUES ($1)", {std::int64_t{4}});
    kept.Commit();
  }
  EXPECT_EQ(Count(*database, "probe"), 1);
}

TEST_P(BackendValuesTest, SchemaIsCreatedOnceAndANewerVersionIsLeftAlone) {
  auto database = Open(url());
  EnsureSchema(*database);
  EnsureSchema(*database);
  const auto version = database->Query("SELECT max(version), count(*) FROM schema_version");
  EXPECT_EQ(std::get<std::int64_t>(version.at(0).at(0)), SchemaVersion);
  EXPECT_EQ(std::get<std::int64_t>(version.at(0).at(1)), SchemaVersion);  // one row per version
  for (const char* table : {"imports", "samples", "phi_classes", "raw_runs", "statistics"}) {
    EXPECT_EQ(Count(*database, table), 0) << table;
  }

  database->Query("UPDATE schema_version SET version = $1", {SchemaVersion + 1});
  try {
    EnsureSchema(*database);
    ADD_FAILURE() << "a newer schema was accepted";
  } catch (const DatabaseError& error) {
    EXPECT_THAT(error.what(), HasSubstr("schema version " + std::to_string(SchemaVersion + 1)));
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendValuesTest, kBuiltBackends, BackendName);

TEST(OpenDatabase, RefusesWhatItCannotOpenWithoutRepeatingSecrets) {
  struct Case {
    std::string url;
    std::string message;
  };
  const TemporaryFolder folder;
  const std::vector<Case> cases = {
      {"mysql://host/db", "unknown database"},
      {"sqlite:", "needs the path"},
      {"sqlite:" + (folder.path() / "missing" / "x.sqlite").string(), "cannot open"},
      {"host=" + (folder.path() / "no-server").string() + " dbname=x password=s3cr3t",
       GDL_WITH_POSTGRES ? "cannot connect to PostgreSQL" : "built without PostgreSQL"},
  };
  for (const Case& test : cases) {
    try {
      Open(test.url);
      ADD_FAILURE() << test.url << " opened";
    } catch (const DatabaseError& error) {
      EXPECT_THAT(error.what(), HasSubstr(test.message)) << test.url;
      EXPECT_THAT(error.what(), Not(HasSubstr("s3cr3t"))) << test.url;
    }
  }
}

}  // namespace
}  // namespace database::testing
