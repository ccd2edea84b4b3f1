// The scenarios shipped for the quality flags run through the program as an
// operator starts it: the form, then the sample put in by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tests/headless_run.h"
#include "app/tests/whole_sample_keys.h"
#include "platform/testing/test_files.h"

namespace {

namespace fs = std::filesystem;

// Runs each listed scenario through the program in a folder of its own, has gdl-analyze examine
// the saved run, and looks for the expected flag in the quality part of its JSON.
TEST(ScenarioFilesTest, EachQualityScenarioRunsFromTheCommandLineToItsFlag) {
  const struct {
    const char* scenario;
    const char* flag;
  } cases[] = {{"drift", "drift"},
               {"full_scale", "clipped"},
               {"spikes", "spikes"},
               {"low_signal", "low_signal"}};
  const platform::testing::TemporaryFolder temporary{"gdl-scenario-files"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    const fs::path folder = temporary.path() / c.scenario;
    fs::create_directories(folder);
    // ASSERT ends the whole test, so a failure here leaves the later scenarios unrun; a missing
    // flag, checked with EXPECT, lets the loop go on.
    ASSERT_EQ(std::system(("bash " + std::string(GDL_SOURCE_DIR) + "/scripts/prepare-folder.sh " +
                           folder.string() + " > /dev/null")
                              .c_str()),
              0);
    const std::string scenario =
        std::string(GDL_SOURCE_DIR) + "/sim/instrument/scenarios/" + c.scenario + ".txt";
    ASSERT_EQ(RunHeadless(folder, WholeSampleKeys(), "--scenario " + scenario), 0);
    const fs::path analysis = folder / "analysis.json";
    ASSERT_EQ(std::system((std::string(GDL_ANALYZE) + " " + (folder / "RawDat1.dat").string() +
                           " --json > " + analysis.string())
                              .c_str()),
              0);
    std::ifstream in(analysis);
    // Copied out of the temporary document. A missing key gives null, which iterates as empty, so
    // the check below fails in the ordinary way.
    const auto flags = nlohmann::json::parse(in)["quality"]["flags"];
    // Other flags may be raised as well; only the expected one is required.
    EXPECT_NE(std::find(flags.begin(), flags.end(), c.flag), flags.end()) << flags.dump();
  }
}

}  // namespace
