// Imports of saved folders into both databases: rows once however often a
// folder is imported, damage and conflicts reported, texts and bytes intact,
// and an import cut short leaves the database as it was.
#include "database/results_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "database/run_counts.h"
#include "database/tests/backends.h"
#include "database/tests/intercepted_database.h"
#include "database/tests/saved_folder.h"
#include "platform/video/cp437.h"

namespace database::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::int64_t Scalar(Database& database, const std::string& sql,
                    const std::vector<Value>& values = {}) {
  return std::get<std::int64_t>(database.Query(sql, values).at(0).at(0));
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

SampleToSave Sample(const std::string& digits, const std::string& time) {
  SampleToSave sample;
  sample.lab_digits = digits;
  sample.sample_id = "CORE " + digits;
  sample.time = time;
  return sample;
}

// Stops the process the hard way at its nth statement, as a kill or a
// power cut would in the middle of an import.
class KilledAtStatement final : public InterceptedDatabase {
 public:
  KilledAtStatement(std::unique_ptr<Database> inner, int statement)
      : InterceptedDatabase(std::move(inner)), left_(statement) {}

 private:
  void BeforeQuery(std::string_view) override {
    if (--left_ == 0) std::raise(SIGKILL);
  }

  int left_;
};

class ImportTest : public BackendTest {
 protected:
  ImportReport Import(const std::filesystem::path& folder,
                      const std::string& instrument = "tube-1") {
    auto database = Open(url());
    return ImportResults(*database, {instrument, folder}, ReadFolder(folder));
  }

  // Three samples, each with its run in the ring.
  void SaveThree() {
    folder_.Save(Sample("101", "09:00:00"), SettlingRun(1200, 200));
    folder_.Save(Sample("102", "10:00:00"), SettlingRun(1300, 250));
    folder_.Save(Sample("103", "11:00:00"), SettlingRun(1400, 300));
  }

  SavedFolder folder_;
};

TEST_P(ImportTest, SecondImportAddsNothing) {
  SaveThree();
  const ImportReport first = Import(folder_.path());
  EXPECT_TRUE(first.problems.empty()) << first.problems.front();
  EXPECT_EQ(first.samples_added, 3);
  EXPECT_EQ(first.raw_runs_added, 3);

  const ImportReport second = Import(folder_.path());
  EXPECT_EQ(second.samples_added, 0);
  EXPECT_EQ(second.samples_present, 3);
  EXPECT_EQ(second.raw_runs_added, 0);
  EXPECT_EQ(second.raw_runs_present, 3);

  auto database = Open(url());
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM samples"), 3);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM phi_classes"), 30);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM raw_runs"), 3);
  const auto imports = database->Query(
      "SELECT samples_added, samples_present, raw_runs_added FROM imports ORDER BY id");
  ASSERT_EQ(imports.size(), 2u);
  EXPECT_THAT(imports[0],
              ElementsAre(Value(std::int64_t{3}), Value(std::int64_t{0}), Value(std::int64_t{3})));
  EXPECT_THAT(imports[1],
              ElementsAre(Value(std::int64_t{0}), Value(std::int64_t{3}), Value(std::int64_t{0})));
}

TEST_P(ImportTest, SampleFieldsAndRunsLandDecoded) {
  SaveThree();
  Import(folder_.path());
  auto database = Open(url());
  const auto rows = database->Query(
      "SELECT record_number, lab_number, date_time, sample_weight_g, coarse_weight_g, "
      "gravel_minus5_phi_percent, phi4_percent FROM samples WHERE lab_number = $1",
      {std::string("AB102")});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), 2);
  std::string date_time = std::get<std::string>(rows[0][2]);
  std::replace(date_time.begin(), date_time.end(), ' ', 'T');
  EXPECT_EQ(date_time, "2000-03-05T10:00:00");
  EXPECT_EQ(std::get<double>(rows[0][3]), 25.5);
  EXPECT_EQ(std::get<double>(rows[0][4]), 12.25);
  EXPECT_EQ(std::get<double>(rows[0][5]), 5);
  EXPECT_EQ(std::get<double>(rows[0][6]), 15);

  const auto classes = database->Query(
      "SELECT phi, percent FROM phi_classes JOIN samples ON samples.id = phi_classes.sample "
      "WHERE lab_number = $1 ORDER BY phi",
      {std::string("AB102")});
  ASSERT_EQ(classes.size(), 10u);
  EXPECT_EQ(std::get<std::int64_t>(classes.front()[0]), -5);
  EXPECT_EQ(std::get<std::int64_t>(classes.back()[0]), 4);
  EXPECT_EQ(std::get<double>(classes[5][1]), 10);  // 0 phi, the "New 0 Phi"

  // Each run goes with its own sample, its counts whole.
  const auto runs = database->Query(
      "SELECT raw_runs.ring_file, samples.lab_number, raw_runs.point_count, raw_runs.time_step_s, "
      "raw_runs.counts FROM raw_runs JOIN samples ON samples.id = raw_runs.sample "
      "ORDER BY raw_runs.ring_file");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(std::get<std::string>(runs[1][0]), "RawDat2.dat");
  EXPECT_EQ(std::get<std::string>(runs[1][1]), "AB102");
  EXPECT_EQ(std::get<std::int64_t>(runs[1][2]), 1300);
  EXPECT_EQ(std::get<double>(runs[1][3]), 0.05);
  const Value expected = CountsValue(database->dialect(), SettlingRun(1300, 250));
  EXPECT_EQ(runs[1][4], expected);
}

TEST_P(ImportTest, QuotesSemicolonsAndCodePageBytesComeBackUnchanged) {
  // Every text field of the record with what could break a statement or an
  // encoding: quotes, a semicolon, SQL, and code page 437 letters and graphics.
  SampleToSave sample;
  sample.lab_letters = "\x8E'";
  sample.lab_digits = ";9";
  sample.sample_id = "O'Hara; \"7\"";
  sample.project_id = "'); DROP TABLE x";
  sample.cruise_id = "\x81\x94\x84\xE1 \xB0\xB1\xB2 \xAB";
  sample.requested_by = "a\\b\xFF$1 ?2";
  sample.operator_name = "\x9B\x9D\xAF \x01\x7F";
  folder_.Save(sample, SettlingRun(1100, 200));
  ASSERT_TRUE(Import(folder_.path()).problems.empty());

  auto database = Open(url());
  const auto rows = database->Query(
      "SELECT lab_number, sample_id, project_id, cruise_id, requested_by, operator_name, "
      "raw_record FROM samples");
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<std::string> expected = {"\x8E';9",           sample.sample_id,
                                             sample.project_id,   sample.cruise_id,
                                             sample.requested_by, sample.operator_name};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(platform::Utf8ToCp437(std::get<std::string>(rows[0][i])), expected[i]) << i;
  }
  EXPECT_EQ(std::get<std::string>(rows[0][3]), "üöäß ░▒▓ ½");
  const std::string record = FileBytes(folder_.path() / "GDL.DAT");
  EXPECT_EQ(std::get<Blob>(rows[0][6]), Blob(record.begin(), record.end()));
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM raw_runs WHERE sample IS NOT NULL"), 1);
}

TEST_P(ImportTest, DamagedRecordIsReportedAndTheRestImported) {
  SaveThree();
  std::string data = FileBytes(folder_.path() / "GDL.DAT");
  data.replace(181 + 11, 3, "XYZ");  // record 2 loses its mark
  WriteBytes(folder_.path() / "GDL.DAT", data);
  WriteBytes(folder_.path() / "RawDat3.dat", " 5 \r\nAB\r\n103\r\nCORE 103\r\n 1 \r\n");

  const ImportReport report = Import(folder_.path());
  EXPECT_THAT(report.problems,
              ElementsAre(HasSubstr("GDL.DAT record 2"), HasSubstr("RawDat3.dat")));
  EXPECT_EQ(report.samples_added, 2);
  EXPECT_EQ(report.raw_runs_added, 2);
  auto database = Open(url());
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM samples WHERE lab_number IN ($1, $2)",
                   {std::string("AB101"), std::string("AB103")}),
            2);
  EXPECT_EQ(Scalar(*database, "SELECT problems FROM imports"), 2);
}

TEST_P(ImportTest, RenumberedFolderNeitherDuplicatesNorOverwrites) {
  SaveThree();
  Import(folder_.path());
  // The operator moves the old files away and keeps saving: the new files
  // number from 1 again, and their first record is a new sample.
  std::filesystem::remove(folder_.path() / "GDL.NDX");
  std::filesystem::remove(folder_.path() / "GDL.DAT");
  folder_.Save(Sample("201", "15:00:00"), SettlingRun(1500, 200));
  const ImportReport report = Import(folder_.path());
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(report.samples_added, 1);

  auto database = Open(url());
  const auto first =
      database->Query("SELECT lab_number FROM samples WHERE record_number = 1 ORDER BY id");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(std::get<std::string>(first[0][0]), "AB101");
  EXPECT_EQ(std::get<std::string>(first[1][0]), "AB201");
}

TEST_P(ImportTest, RecordMovedToAnotherNumberIsAlreadyThere) {
  SaveThree();
  Import(folder_.path());
  // Record 1 cut out of both files: records 2 and 3 become 1 and 2.
  const std::string data = FileBytes(folder_.path() / "GDL.DAT");
  WriteBytes(folder_.path() / "GDL.DAT", data.substr(181));
  const std::string index = FileBytes(folder_.path() / "GDL.NDX");
  WriteBytes(folder_.path() / "GDL.NDX", " 2       " + index.substr(18));

  const ImportReport report = Import(folder_.path());
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  EXPECT_EQ(report.samples_added, 0);
  EXPECT_EQ(report.samples_present, 2);
  auto database = Open(url());
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM samples"), 3);
}

TEST_P(ImportTest, ChangedContentsUnderAKnownKeyAreReportedNotOverwritten) {
  SaveThree();
  Import(folder_.path());
  std::string data = FileBytes(folder_.path() / "GDL.DAT");
  data.replace(110, 7, " 99    ");  // record 1's sample weight
  WriteBytes(folder_.path() / "GDL.DAT", data);

  const ImportReport report = Import(folder_.path());
  EXPECT_THAT(report.problems,
              ElementsAre(HasSubstr("GDL.DAT record 1 (AB101, 2000-03-05T09:00:00)")));
  auto database = Open(url());
  EXPECT_EQ(std::get<double>(
                database->Query("SELECT sample_weight_g FROM samples WHERE record_number = 1")
                    .at(0)
                    .at(0)),
            25.5);
}

TEST_P(ImportTest, ImportKilledHalfwayLeavesTheDatabaseAsItWas) {
  SaveThree();
  Import(folder_.path());
  folder_.Save(Sample("104", "12:00:00"), SettlingRun(1200, 200));
  folder_.Save(Sample("105", "13:00:00"), SettlingRun(1200, 200));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The 22nd statement inserts the second new sample: the first one and
    // its phi classes are in by then.
    KilledAtStatement database(Open(url()), 22);
    ImportResults(database, {"tube-1", folder_.path()}, ReadFolder(folder_.path()));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the import ran to its end";

  auto database = Open(url());
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM samples"), 3);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM phi_classes"), 30);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM raw_runs"), 3);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM imports"), 1);
  EXPECT_EQ(Import(folder_.path()).samples_added, 2);
}

// The query a laboratory runs: the samples of a cruise with their mean size.
constexpr const char* CruiseQuery =
    "SELECT s.instrument, s.lab_number, s.sample_id, s.date_time, st.mean_phi, st.mean_class "
    "FROM samples s LEFT JOIN raw_runs r ON r.sample = s.id "
    "LEFT JOIN statistics st ON st.raw_run = r.id "
    "WHERE s.cruise_id = $1 ORDER BY s.instrument, s.date_time";

TEST_P(ImportTest, EachNewRunGetsTheStatisticsOfItsPhiTable) {
  folder_.Save(Sample("101", "09:00:00"), SettlingRun(1200, 150));
  folder_.Save(Sample("102", "10:00:00"), SettlingRun(1200, 400));
  folder_.Save(Sample("103", "11:00:00"), std::vector<gdl::Integer>(1100, 500));
  ASSERT_TRUE(Import(folder_.path()).problems.empty());

  auto database = Open(url());
  const auto rows = database->Query(CruiseQuery, {std::string("HU99-021")});
  ASSERT_EQ(rows.size(), 3u);
  // The faster a run falls, the coarser its sample: a smaller mean in phi.
  const double coarse = std::get<double>(rows[0][4]);
  const double fine = std::get<double>(rows[1][4]);
  EXPECT_LT(coarse, fine);
  EXPECT_FALSE(std::get<std::string>(rows[0][5]).empty());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[2][4]));

  const auto flat = database->Query(
      "SELECT st.delay_factor, st.no_result, st.d50_um FROM statistics st "
      "JOIN raw_runs r ON r.id = st.raw_run WHERE r.lab_number = $1",
      {std::string("AB103")});
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(flat[0][0]), DefaultDelayFactor);
  EXPECT_EQ(std::get<std::string>(flat[0][1]),
            "All counts of the run are equal: it has no range to analyse.");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(flat[0][2]));
}

// The raw-data file does not hold the delay factor; the run record beside it does.
TEST_P(ImportTest, RunsAreAnalysedWithTheDelayOfTheirRecord) {
  SampleToSave delayed = Sample("105", "13:00:00");
  delayed.delay_factor = 3;
  folder_.Save(delayed, SettlingRun(1200, 150));
  folder_.Save(Sample("106", "14:00:00"), SettlingRun(1200, 150));
  ASSERT_TRUE(Import(folder_.path()).problems.empty());
  auto database = Open(url());
  const auto rows = database->Query(
      "SELECT r.lab_number, st.delay_factor FROM statistics st JOIN raw_runs r ON r.id = "
      "st.raw_run ORDER BY r.lab_number",
      {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::get<std::int64_t>(rows[0][1]), 3);
  EXPECT_EQ(std::get<std::int64_t>(rows[1][1]), DefaultDelayFactor);
}

TEST_P(ImportTest, TwoInstrumentsImportAtOnce) {
  SaveThree();
  const TemporaryFolder second;
  for (const auto& file : std::filesystem::directory_iterator(folder_.path())) {
    std::filesystem::copy(file.path(), second.path() / file.path().filename());
  }
  folder_.Save(Sample("104", "12:00:00"), SettlingRun(1200, 200));

  // Two instruments are two processes, each with its own connection.
  std::vector<pid_t> children;
  for (const auto& [instrument, path] :
       {std::pair{"tube-1", folder_.path()}, std::pair{"tube-2", second.path()}}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        auto database = Open(url());
        _exit(ImportResults(*database, {instrument, path}, ReadFolder(path)).problems.empty() ? 0
                                                                                              : 1);
      } catch (const DatabaseError&) {
        _exit(2);
      }
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  auto database = Open(url());
  const auto rows = database->Query(CruiseQuery, {std::string("HU99-021")});
  std::vector<std::string> found;
  for (const Row& row : rows) {
    found.push_back(std::get<std::string>(row[0]) + " " + std::get<std::string>(row[1]));
  }
  EXPECT_THAT(found, ElementsAre("tube-1 AB101", "tube-1 AB102", "tube-1 AB103", "tube-1 AB104",
                                 "tube-2 AB101", "tube-2 AB102", "tube-2 AB103"));
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM imports"), 2);
  EXPECT_EQ(Scalar(*database, "SELECT count(*) FROM raw_runs WHERE instrument = $1",
                   {std::string("tube-2")}),
            3);
}

INSTANTIATE_TEST_SUITE_P(Backends, ImportTest, kBuiltBackends, BackendName);

}  // namespace
}  // namespace database::testing
