// The import subcommand: its default database, its summary and its exit
// status for a whole, a damaged, an unreadable folder and a failing database.
#include "database/import_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "database/tests/backends.h"
#include "database/tests/saved_folder.h"

namespace database::testing {
namespace {

using ::testing::HasSubstr;

struct Outcome {
  int status;
  std::string out;
  std::string errors;
};

Outcome RunImport(const ImportCommand& command) {
  std::ostringstream out;
  std::ostringstream errors;
  const int status = RunImportCommand(command, out, errors);
  return {status, out.str(), errors.str()};
}

TEST(ImportCommand, ReportsWhatItImportedAndExitsByWhatWentWrong) {
  SavedFolder folder;
  for (const char* digits : {"1", "2", "3"}) {
    SampleToSave sample;
    sample.lab_digits = digits;
    folder.Save(sample, SettlingRun(1200, 200));
  }

  const Outcome whole = RunImport({folder.path(), "", "tube-1"});
  EXPECT_EQ(whole.status, ImportDone) << whole.errors;
  EXPECT_THAT(whole.out, HasSubstr("Imported 3 samples and 3 raw runs"));
  EXPECT_THAT(whole.out, HasSubstr("as instrument tube-1"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "results.sqlite"));

  std::fstream data(folder.path() / "GDL.DAT", std::ios::in | std::ios::out | std::ios::binary);
  data.seekp(181 + 11);
  data.write("XYZ", 3);
  data.close();
  const Outcome damaged = RunImport({folder.path(), "", "tube-1"});
  EXPECT_EQ(damaged.status, ImportIncomplete);
  EXPECT_THAT(damaged.errors, HasSubstr("gdl-results: GDL.DAT record 2"));
  EXPECT_THAT(damaged.out, HasSubstr("Imported 0 samples and 0 raw runs"));
  EXPECT_THAT(damaged.out, HasSubstr("already there: 2 samples and 3 raw runs"));

  const TemporaryFolder empty;
  EXPECT_EQ(RunImport({empty.path(), "", "tube-1"}).status, ImportUnreadable);
  EXPECT_FALSE(std::filesystem::exists(empty.path() / "results.sqlite"));

  const Outcome failed =
      RunImport({folder.path(), "sqlite:" + (empty.path() / "no" / "x").string(), "t"});
  EXPECT_EQ(failed.status, ImportDatabaseFailed);
  EXPECT_THAT(failed.errors, HasSubstr("nothing imported"));
}

TEST(ImportCommand, OptionsFillTheCommandAndRefuseABadDelay) {
  CLI::App app;
  ImportCommand command;
  AddImportSubcommand(app, command);
  app.parse(std::vector<std::string>{"12", "--delay", "tube-2", "--instrument", "sqlite:x.db",
                                     "--db", "import"});
  EXPECT_EQ(command.url, "sqlite:x.db");
  EXPECT_EQ(command.instrument, "tube-2");
  EXPECT_EQ(command.delay_factor, 12);

  ImportCommand defaults;
  CLI::App plain;
  AddImportSubcommand(plain, defaults);
  plain.parse(std::vector<std::string>{"import"});
  EXPECT_TRUE(defaults.url.empty());
  EXPECT_EQ(defaults.delay_factor, DefaultDelayFactor);
  EXPECT_THROW(plain.parse(std::vector<std::string>{"-1", "--delay", "import"}), CLI::ParseError);
}

// gdl-results itself, as an operator runs it.
TEST(ImportCommand, GdlResultsImportsIntoTheFolderDatabase) {
  SavedFolder folder;
  folder.Save(SampleToSave{}, SettlingRun(1200, 200));
  const std::string command = std::string(GDL_RESULTS_COMMAND) + " " + folder.path().string() +
                              " import --instrument tube-1 > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "results.sqlite"));
  const std::string bad = std::string(GDL_RESULTS_COMMAND) + " " + folder.path().string() +
                          " import --delay many > /dev/null 2>&1";
  const int status = std::system(bad.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ImportUnreadable) << status;
}

}  // namespace
}  // namespace database::testing
