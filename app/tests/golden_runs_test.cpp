// Whole runs of the built program, headless, on the fast clock: each run's
// keys file, scenario and board configuration are in golden/runs/NAME/input,
// and every file it leaves in its folder, with its final screen, is in
// golden/runs/NAME/output, byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/testing/test_files.h"

namespace {

namespace fs = std::filesystem;

using platform::testing::ReadFile;

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class GoldenRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  const platform::testing::TemporaryFolder temporary_{"gdl-golden-run"};
  const fs::path folder_ = temporary_.path();
};

TEST_P(GoldenRunTest, LeavesTheGoldenFilesAndScreen) {
  const fs::path golden = fs::path(GDL_SOURCE_DIR) / "app/tests/golden/runs" / GetParam();
  const std::set<std::string> inputs = FileNames(golden / "input");
  for (const auto& name : inputs) fs::copy_file(golden / "input" / name, folder_ / name);
  const std::string prepare =
      std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
  ASSERT_EQ(std::system(prepare.c_str()), 0);

  // From inside the folder, so the files a keys file dumps and snaps land there.
  const std::string command =
      "cd " + folder_.string() + " && " + GDL_BINARY +
      " --display headless --dir . --start 2000-03-15T10:20:30 --keys keys.txt" +
      (inputs.count("scenario.txt") ? " --scenario scenario.txt" : "") +
      " > screen.txt 2> stderr.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder_ / "stderr.txt");
  // What is left is the run's output; REZA.DAT is the folder's, given or prepared.
  fs::remove(folder_ / "stderr.txt");
  for (const auto& name : inputs) fs::remove(folder_ / name);
  fs::remove(folder_ / "REZA.DAT");

  const std::set<std::string> expected = FileNames(golden / "output");
  EXPECT_EQ(FileNames(folder_), expected);
  for (const auto& name : expected) {
    const std::string actual = ReadFile(folder_ / name);
    if (actual != ReadFile(golden / "output" / name)) {
      const fs::path kept = golden / "output" / (name + ".actual");
      std::ofstream(kept, std::ios::binary) << actual;
      ADD_FAILURE() << name << " differs from its golden file; see " << kept;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRunTest,
                         ::testing::Values("sand", "spikes_filtered", "replay_pictures"),
                         [](const auto& run) { return std::string(run.param); });

}  // namespace
