// Whole sessions of the built program, headless, on the fast clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/tests/headless_run.h"
#include "app/tests/whole_sample_keys.h"
#include "platform/testing/test_files.h"

namespace {

namespace fs = std::filesystem;

using platform::testing::ReadFile;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
  }

  // Runs the program on a keys file; its exit status.
  int Run(const std::string& keys, const std::string& options = "") {
    return RunHeadless(folder_, keys, options);
  }
  std::string Dump(const std::string& name) const { return ReadFile(folder_ / name); }

  const platform::testing::TemporaryFolder temporary_{"gdl-session"};
  const fs::path folder_ = temporary_.path();
};

TEST_F(SessionTest, ReachesTheTitleScreenThenTheForm) {
  const int status =
      Run("until Press 'Enter'to start main program.\nline\nuntil When done\ndump " +
          (folder_ / "title.txt").string() + "\nline\nuntil Operator Name: [\nline q\n");
  EXPECT_EQ(status, 0) << ReadFile(folder_ / "stderr.txt");
  EXPECT_EQ(Dump("title.txt"),
            ReadFile(fs::path(GDL_SOURCE_DIR) / "control/tests/golden/title.txt"));
  EXPECT_EQ(ReadFile(folder_ / "printer.prn"), std::string("\x1b"
                                                           "C") +
                                                   '\0' + "\x0b\r\n");
}

TEST_F(SessionTest, TheSelfTestScansFiveSecondsAndTheDiagnosticDumpShowsIt) {
  const int status =
      Run("until Press 'Enter'to start main program.\ndump " + (folder_ / "selftest.txt").string() +
          "\nline WQZ\nwait 1\ndump " + (folder_ / "diagnostic.txt").string() + "\n");
  EXPECT_EQ(status, 3);
  const std::string selftest = Dump("selftest.txt");
  EXPECT_NE(selftest.find("AINIT Done."), std::string::npos);
  EXPECT_NE(selftest.find("COT Setup Done."), std::string::npos);
  EXPECT_NE(selftest.find("     111 -32768 -10.0000"), std::string::npos);
  EXPECT_NE(selftest.find(" AINI Scan Succeeded."), std::string::npos);
  EXPECT_NE(selftest.find("ARESTORE Done. Tests completed."), std::string::npos);
  // The dump wraps at the screen's edge: join its lines to read the entries.
  std::string diagnostic;
  for (char c : Dump("diagnostic.txt"))
    if (c != '\n') diagnostic += c;
  EXPECT_NE(diagnostic.find(" 10  -32768      11  "), std::string::npos) << diagnostic;
  EXPECT_NE(diagnostic.find(" 111  -32768 "), std::string::npos) << diagnostic;
  diagnostic = diagnostic.substr(diagnostic.find("WQZ"));
  std::size_t empty_entries = 0;
  for (auto at = diagnostic.find("-32768"); at != std::string::npos;
       at = diagnostic.find("-32768", at + 1))
    ++empty_entries;
  EXPECT_EQ(empty_entries, 21u);  // entries 0 to 10 and 111 to 120
}

TEST_F(SessionTest, AKeyDuringTheScanTestSkipsItsCheck) {
  const int status =
      Run("until This test will take exactly 5 seconds\nkey x\n"
          "until Press 'Enter'to start main program.\ndump " +
          (folder_ / "selftest.txt").string() + "\n");
  EXPECT_EQ(status, 3);
  const std::string selftest = Dump("selftest.txt");
  EXPECT_EQ(selftest.find("AINI Scan Succeeded."), std::string::npos) << selftest;
  EXPECT_NE(selftest.find("ARESTORE Done. Tests completed."), std::string::npos) << selftest;
}

TEST_F(SessionTest, AMissingConfigurationEndsTheProgramAfterItsMessage) {
  fs::remove(folder_ / "REZA.DAT");
  EXPECT_EQ(Run("line\n"), 2);
  EXPECT_NE(ReadFile(folder_ / "stdout.txt")
                .find("Testing Data Acquisition Device\nError during INIT, status =-104"),
            std::string::npos)
      << ReadFile(folder_ / "stdout.txt");
  // Once the screen is gone, standard error says it again, and what to do.
  const std::string folder = fs::absolute(folder_).lexically_normal().string();
  EXPECT_EQ(ReadFile(folder_ / "stderr.txt"),
            "gdl: Error during INIT, status =-104\ngdl: REZA.DAT not found in " + folder +
                "; `scripts/prepare-folder.sh " + folder + "` makes a working folder\n");
}

// A REZA.DAT the driver cannot use: once the screen is gone, standard error
// names the line and the key to mend.
TEST_F(SessionTest, AWrongConfigurationLineIsNamedOnStandardError) {
  const struct {
    const char* configuration;
    const char* said;
  } cases[] = {
      {"1 \\T=91 \\V=5\r\n",
       "gdl: REZA.DAT line 1: device 1 lacks its base port (\\B=) or its type (\\T=)\n"},
      {"; boards\r\n1 \\T=91 \\B=300 \\V=5\r\n1 \\T=91 \\B=340 \\V=5\r\n",
       "gdl: REZA.DAT line 3: device 1 is given a second time; each device needs its own number\n"},
      {"2 \\T=91 \\B=300 \\V=5\r\n",
       "gdl: REZA.DAT names no device 1, the board the program reads\n"},
  };
  for (const auto& c : cases) {
    std::ofstream(folder_ / "REZA.DAT", std::ios::binary) << c.configuration;
    EXPECT_EQ(Run("line\n"), 2) << c.configuration;
    const std::string said = ReadFile(folder_ / "stderr.txt");
    EXPECT_TRUE(said.ends_with(c.said)) << said;
  }
}

TEST_F(SessionTest, ABadKeysFileOrStartTimeIsRefusedBeforeTheProgramStarts) {
  EXPECT_EQ(Run("jump\n"), 2);
  EXPECT_NE(ReadFile(folder_ / "stderr.txt").find("keys file line 1"), std::string::npos);
  EXPECT_EQ(Run("line\n", "--start 2000-02-30T00:00:00"), 2);
}

TEST_F(SessionTest, RunningOutOfKeysStopsWithStatus3) {
  EXPECT_EQ(Run("line\n"), 3);
}

// One whole sample on the default sand scenario: the form, the run, PRINT &
// SAVE and QUIT. The printer's bytes and the saved files are golden.
TEST_F(SessionTest, AWholeSampleIsPrintedAndSavedByteForByte) {
  ASSERT_EQ(Run(WholeSampleKeys()), 0) << ReadFile(folder_ / "stderr.txt");
  const fs::path golden = fs::path(GDL_SOURCE_DIR) / "app/tests/golden";
  for (const char* name : {"printer.prn", "GDL.NDX", "GDL.DAT", "RawDat1.dat", "RawIndex.dat"}) {
    const std::string actual = ReadFile(folder_ / name);
    if (actual != ReadFile(golden / name)) {
      std::ofstream(golden / (std::string(name) + ".actual"), std::ios::binary) << actual;
      ADD_FAILURE() << name << " differs from its golden file; see " << name << ".actual";
    }
  }
}

}  // namespace
