// Replicate runs of one sample, taken by the program on the simulated tube
// and compared by gdl-analyze.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tests/headless_run.h"
#include "app/tests/whole_sample_keys.h"
#include "platform/testing/test_files.h"

namespace {

namespace fs = std::filesystem;

// Saves simulated runs of a sample and checks what gdl-analyze reports when it compares them.
// SavedRun turns scenario text into a finished run and hands back the path of its raw data;
// Compare gives two such paths to the analyzer and returns its parsed JSON. Both work under one
// temporary folder, so each run in a test needs a name of its own.
class ReplicatesTest : public ::testing::Test {
 protected:
  // The sample's run on a tube of this scenario, saved into a folder of its own.
  fs::path SavedRun(const std::string& name, const std::string& scenario) {
    const fs::path folder = temporary_.path() / name;
    fs::create_directories(folder);
    EXPECT_EQ(std::system(("bash " + std::string(GDL_SOURCE_DIR) + "/scripts/prepare-folder.sh " +
                           folder.string() + " > /dev/null")
                              .c_str()),
              0);
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the program reads it.
    std::ofstream(folder / "scenario.txt") << scenario;
    EXPECT_EQ(
        RunHeadless(folder, WholeSampleKeys(), "--scenario " + (folder / "scenario.txt").string()),
        0);
    return folder / "RawDat1.dat";
  }

  nlohmann::json Compare(const fs::path& a, const fs::path& b) {
    const std::string out = (temporary_.path() / "compare.json").string();
    const std::string command = std::string(GDL_ANALYZE) + " " + a.string() + " " + b.string() +
                                " --compare --json > " + out;
    // Status 0 is expected for runs that disagree too: the verdict is in the JSON.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    return nlohmann::json::parse(in);
  }

  const platform::testing::TemporaryFolder temporary_{"gdl-replicates"};
};

TEST_F(ReplicatesTest, TwoSeedsOfOneSampleAgreeAndAMovedClassDoesNot) {
  const std::string sand = "introduce manual\nclasses 1 2 4 7 11 15 17 15 11 7 4\n";
  // 3 % of the sample moved from the half-phi class 2.0 to the class 2.5,
  // from the whole-phi class 2 to the class 3.
  const std::string moved = "introduce manual\nclasses 1 2 4 7 11 15 14 18 11 7 4\n";
  const auto first = SavedRun("seed1", sand + "seed 1\n");
  const auto second = SavedRun("seed2", sand + "seed 2\n");
  // Has seed 2 like the second run, so both comparisons set seed 1 against seed 2 and differ only
  // by the moved class.
  const auto other = SavedRun("moved", moved + "seed 2\n");

  const auto replicates = Compare(first, second);
  EXPECT_TRUE(replicates["agree"]) << replicates.dump(1);
  EXPECT_LE(replicates["max_whole_phi_difference_pp"].get<double>(), 2);
  EXPECT_EQ(replicates["whole_phi"].size(), 6u);
  EXPECT_EQ(replicates["quarter_phi"].size(), 22u);

  const auto different = Compare(first, other);
  EXPECT_FALSE(different["agree"]) << different.dump(1);
  // The weights add up to 94. Whole-phi class 2 falls from 15 + 17 = 32 to 29 and class 3 rises
  // from 15 + 11 = 26 to 29, each about 3.2 points, past the limit of 2.
  EXPECT_GT(different["max_whole_phi_difference_pp"].get<double>(), 2);
  EXPECT_EQ(different["whole_phi"][3]["phi"], 2);
  EXPECT_GT(different["whole_phi"][3]["spread_pp"].get<double>(), 2);
  EXPECT_GT(different["whole_phi"][4]["spread_pp"].get<double>(), 2);
  EXPECT_GT(different["folk_ward_mean_spread"].get<double>(),
            replicates["folk_ward_mean_spread"].get<double>());
}

TEST_F(ReplicatesTest, CompareNeedsTwoFilesAndOneFileNeedsNoCompare) {
  const auto run = SavedRun("one", "introduce manual\n");
  for (const std::string& arguments :
       {run.string() + " --compare", run.string() + " " + run.string()}) {
    SCOPED_TRACE(arguments);
    const int status =
        std::system((std::string(GDL_ANALYZE) + " " + arguments + " > /dev/null 2>&1").c_str());
    // system() gives a wait status, from which the exit code has to be extracted before it can be
    // compared with 2.
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
}

}  // namespace
