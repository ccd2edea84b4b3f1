// The built program signalled from outside, in a folder that already holds
// three samples; strace's fault injection sends the signal at a chosen call.
// Killed with SIGKILL at each file-system call of a save, the folder is as
// before the save or as after it, and the sample saved again is counted
// once, with every earlier record kept. Asked to leave with an unsaved run,
// the program writes the run to a rescue file first.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/whole_sample_keys.h"
#include "platform/files.h"
#include "reports/result_files.h"
#include "reports/result_files_state.h"

namespace {

namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole sample with lab number AB`lab`.
std::string SampleKeys(const std::string& lab) {
  std::string keys = WholeSampleKeys();
  keys.replace(keys.find("line ab123"), 10, "line ab" + lab);
  return keys;
}

// One call of the save: the syscall and its count among the program's calls of it.
struct Call {
  std::string name;
  int number;
  std::string line;
};

class SignalledSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    work_ = fs::temp_directory_path() / ("gdl-kill-" + std::to_string(entropy()));
    folder_ = work_ / "folder";
    fs::create_directories(work_);
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
    for (const char* lab : {"101", "102", "103"}) ASSERT_EQ(Run(SampleKeys(lab)), 0) << lab;
  }
  void TearDown() override { fs::remove_all(work_); }

  // Runs the program on a keys file behind `wrapper`; the exit status, or
  // 128 + the signal that killed it.
  int Run(const std::string& keys, const std::string& wrapper = "") {
    std::ofstream(work_ / "keys.txt") << keys;
    const std::string command =
        wrapper + " " + GDL_BINARY + " --display headless --dir " + folder_.string() +
        " --start 2000-03-15T10:20:30 --keys " + (work_ / "keys.txt").string() + " > " +
        (work_ / "stdout.txt").string() + " 2> " + (work_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  }

  // The program's files; the printer's output grows with every run.
  Folder Contents() const {
    Folder files;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename() != "printer.prn")
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
  }
  void Restore(const Folder& files) const {
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename() != "printer.prn") fs::remove(entry.path());
    for (const auto& [name, bytes] : files)
      std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  // The count record, the index records and the data records it counts.
  std::string Committed() const {
    const platform::Files files(folder_);
    const auto state = gdl::InspectResultFiles(files);
    if (!state.problem.empty()) return "inconsistent: " + state.problem;
    return ReadFile(folder_ / "GDL.NDX").substr(0, (*state.count + 1) * gdl::IndexRecordLength) +
           "|" + ReadFile(folder_ / "GDL.DAT").substr(0, *state.count * gdl::DataRecordLength);
  }

  // The save's calls on the folder's files, traced in a run of the fourth sample.
  std::vector<Call> SaveCalls(const std::string& keys) {
    const std::string trace = (work_ / "trace.txt").string();
    const int status = Run(keys, "strace -f -y -o " + trace + " -e trace=" + kTraced);
    if (status != 0) return {};
    std::ifstream log(trace);
    const std::regex call(R"(^\d+ +(\w+)\((.*)$)");
    std::map<std::string, int> counts;
    std::vector<Call> calls;
    bool saving = false;
    for (std::string line; std::getline(log, line);) {
      std::smatch match;
      if (!std::regex_match(line, match, call)) continue;
      const std::string name = match[1];
      const int number = ++counts[name];
      const std::string rest = match[2];
      if (rest.find(folder_.string()) == std::string::npos) continue;
      saving = saving || rest.find("RawDat") != std::string::npos;
      if (saving && rest.find("printer.prn") == std::string::npos &&
          rest.find("PHIDUMMY") == std::string::npos)
        calls.push_back({name, number, line});
    }
    return calls;
  }

  static bool CanTrace() { return std::system("strace -o /dev/null true > /dev/null 2>&1") == 0; }

  static constexpr const char* kTraced = "openat,pwrite64,fsync,rename,unlink";
  fs::path work_;
  fs::path folder_;
};

TEST_F(SignalledSessionTest, AKillAtAnyCallOfASaveLeavesTheFolderAsBeforeOrAfter) {
  if (!CanTrace())
    GTEST_SKIP() << "strace cannot trace a process here (not installed, or ptrace not allowed)";
  const std::string keys = SampleKeys("104");
  const Folder before = Contents();
  const std::string committed_before = Committed();
  ASSERT_EQ(Run(keys), 0) << ReadFile(work_ / "stderr.txt");
  const Folder after = Contents();
  const std::string committed_after = Committed();
  Restore(before);
  const auto calls = SaveCalls(keys);
  ASSERT_GT(calls.size(), 20u) << "the save's calls as traced";
  Restore(before);

  for (const auto& call : calls) {
    const std::string what = "killed at " + call.line;
    const int status = Run(keys, std::string("strace -f -o /dev/null -e trace=") + call.name +
                                     " -e inject=" + call.name +
                                     ":signal=SIGKILL:when=" + std::to_string(call.number));
    EXPECT_EQ(status, 128 + SIGKILL) << what;
    const Folder now = Contents();
    for (const auto& [name, bytes] : now) {
      if (name.ends_with(".new") || name == "GDL.NDX" || name == "GDL.DAT") continue;
      const bool kept = (before.count(name) && before.at(name) == bytes) ||
                        (after.count(name) && after.at(name) == bytes);
      EXPECT_TRUE(kept) << what << ": " << name;
    }
    const std::string committed = Committed();
    EXPECT_TRUE(committed == committed_before || committed == committed_after)
        << what << ": " << committed.substr(0, 80);

    EXPECT_EQ(Run(keys), 0) << what << ", saved again: " << ReadFile(work_ / "stderr.txt");
    EXPECT_EQ(Contents(), after) << what << ", saved again";
    Restore(before);
  }
}

// The signal arrives while the plot is drawn, before the menu: the run is
// recorded and not saved.
TEST_F(SignalledSessionTest, LeavingWithAnUnsavedRunWritesItToARescueFile) {
  if (!CanTrace())
    GTEST_SKIP() << "strace cannot trace a process here (not installed, or ptrace not allowed)";
  struct Case {
    const char* signal;
    int status;
  };
  const Folder before = Contents();
  for (const Case c : {Case{"SIGINT", 130}, Case{"SIGTERM", 143}, Case{"SIGHUP", 129}}) {
    Restore(before);
    // The first unlink is the drawing's: PHIDUMMY's stale temporary file.
    const int status =
        Run(SampleKeys("104"),
            std::string("strace -o /dev/null -e trace=unlink -e inject=unlink:signal=") + c.signal +
                ":when=1");
    EXPECT_EQ(status, c.status) << c.signal;
    const std::string rescue = "Rescue-20000315-102";
    std::string name;
    for (const auto& [file, bytes] : Contents())
      if (file.starts_with(rescue)) name = file;
    ASSERT_FALSE(name.empty()) << c.signal << ": no rescue file";
    EXPECT_NE(
        ReadFile(work_ / "stderr.txt").find("the unsaved run is in " + (folder_ / name).string()),
        std::string::npos)
        << ReadFile(work_ / "stderr.txt");
    EXPECT_EQ(ReadFile(folder_ / name).find(" 3488 \r\nAB\r\n104\r\nS1\r\n"), 0u) << c.signal;
    EXPECT_EQ(ReadFile(folder_ / "GDL.DAT"), before.at("GDL.DAT")) << c.signal;
    const std::string analyze = std::string(GDL_ANALYZE) + " " + (folder_ / name).string() + " > " +
                                (work_ / "analysis.txt").string();
    EXPECT_EQ(std::system(analyze.c_str()), 0) << c.signal;
    EXPECT_NE(ReadFile(work_ / "analysis.txt").find("Total percentage"), std::string::npos);
  }
}

}  // namespace
