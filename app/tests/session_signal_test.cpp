// The built program signalled from outside, in a folder that already holds
// three samples; strace's fault injection sends the signal at a chosen call.
// Killed with SIGKILL at each file-system call of a save that changes a
// file, the folder is as before the save or as after it, and the sample
// saved again is counted once, with every earlier record kept. Asked to
// leave with an unsaved run, the program writes the run to a rescue file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/whole_sample_keys.h"
#include "platform/files.h"
#include "platform/testing/test_files.h"
#include "reports/result_files.h"
#include "reports/result_files_state.h"

namespace {

namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;

using platform::testing::ReadFile;

// The whole sample with lab number AB`lab`.
std::string SampleKeys(const std::string& lab) {
  std::string keys = WholeSampleKeys();
  keys.replace(keys.find("line ab123"), 10, "line ab" + lab);
  return keys;
}

// A sand sample that settles in seconds: a short run keeps the sweep quick.
constexpr char kQuickSample[] = "classes 30 30 20 20 0 0 0 0 0 0 0\nnoise 0\n";

// A place of one run: the program's folder and the run's own files.
class Place {
 public:
  explicit Place(fs::path root) : root_(std::move(root)) { fs::create_directories(Dir()); }
  fs::path Dir() const { return root_ / "folder"; }
  fs::path File(const char* name) const { return root_ / name; }

  // Runs the program behind `wrapper`; the exit status, or 128 + the signal
  // that killed it.
  int Run(const std::string& keys, const std::string& wrapper = "") const {
    std::ofstream(File("keys.txt")) << keys;
    std::ofstream(File("quick.scn")) << kQuickSample;
    // A sanitizer build's leak check cannot run under a tracer: it is left out there.
    const std::string traced = wrapper.empty() ? "" : "ASAN_OPTIONS=detect_leaks=0 " + wrapper;
    const std::string command = traced + " " + GDL_BINARY + " --display headless --dir " +
                                Dir().string() + " --start 2000-03-15T10:20:30 --scenario " +
                                File("quick.scn").string() + " --keys " +
                                File("keys.txt").string() + " > " + File("stdout.txt").string() +
                                " 2> " + File("stderr.txt").string();
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  }

  // The program's files; the printer's output grows with every run.
  Folder Contents() const {
    Folder files;
    for (const auto& entry : fs::directory_iterator(Dir()))
      if (entry.path().filename() != "printer.prn")
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
  }
  void Restore(const Folder& files) const {
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    for (const auto& [name, bytes] : files) std::ofstream(Dir() / name, std::ios::binary) << bytes;
  }

  // The count record, the index records and the data records it counts.
  std::string Committed() const {
    const platform::Files files(Dir());
    const auto state = gdl::InspectResultFiles(files);
    if (!state.problem.empty()) return "inconsistent: " + state.problem;
    return ReadFile(Dir() / "GDL.NDX").substr(0, (*state.count + 1) * gdl::IndexRecordLength) +
           "|" + ReadFile(Dir() / "GDL.DAT").substr(0, *state.count * gdl::DataRecordLength);
  }

 private:
  fs::path root_;
};

// One call of the save: the syscall and its count among the program's calls of it.
struct Call {
  std::string name;
  int number;
  std::string line;
};

bool CanTrace() {
  return std::system("strace -o /dev/null true > /dev/null 2>&1") == 0;
}

class SignalledSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    work_ = fs::temp_directory_path() / ("gdl-signalled-" + std::to_string(entropy()));
    const Place place(work_ / "setup");
    const std::string prepare = std::string("bash ") + GDL_SOURCE_DIR +
                                "/scripts/prepare-folder.sh " + place.Dir().string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
    for (const char* lab : {"101", "102", "103"}) ASSERT_EQ(place.Run(SampleKeys(lab)), 0) << lab;
    before_ = place.Contents();
  }
  void TearDown() override { fs::remove_all(work_); }

  // The save's calls that change a file in the folder, traced in a run of
  // the fourth sample: creating, writing, syncing, renaming, removing.
  std::vector<Call> SaveCalls(const Place& place, const std::string& keys) const {
    const std::string trace = place.File("trace.txt").string();
    if (place.Run(keys, "strace -f -y -o " + trace +
                            " -e trace=openat,pwrite64,fsync,rename,unlink") != 0)
      return {};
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
      if (rest.find(place.Dir().string()) == std::string::npos) continue;
      saving = saving || rest.find("RawDat") != std::string::npos;
      const bool reads_only = name == "openat" && rest.find("O_RDONLY") != std::string::npos;
      if (saving && !reads_only && rest.find("printer.prn") == std::string::npos)
        calls.push_back({name, number, line});
    }
    return calls;
  }

  fs::path work_;
  Folder before_;
};

TEST_F(SignalledSessionTest, AKillAtAnyCallOfASaveLeavesTheFolderAsBeforeOrAfter) {
  if (!CanTrace())
    GTEST_SKIP() << "strace cannot trace a process here (not installed, or ptrace not allowed)";
  const std::string keys = SampleKeys("104");
  const Place reference(work_ / "reference");
  reference.Restore(before_);
  const std::string committed_before = reference.Committed();
  ASSERT_EQ(reference.Run(keys), 0) << ReadFile(reference.File("stderr.txt"));
  const Folder after = reference.Contents();
  const std::string committed_after = reference.Committed();
  reference.Restore(before_);
  const auto calls = SaveCalls(reference, keys);
  ASSERT_GT(calls.size(), 15u) << "the save's calls as traced";

  // Each kill in a place of its own, a few at a time; the findings are
  // reported here, in the test's own thread.
  std::vector<std::string> findings(calls.size());
  std::atomic<std::size_t> next{0};
  const auto sweep = [&](int worker) {
    const Place place(work_ / ("worker" + std::to_string(worker)));
    for (std::size_t i = next++; i < calls.size(); i = next++) {
      const auto& call = calls[i];
      std::string& found = findings[i];
      place.Restore(before_);
      const int status = place.Run(keys, "strace -f -o /dev/null -e trace=" + call.name +
                                             " -e inject=" + call.name +
                                             ":signal=SIGKILL:when=" + std::to_string(call.number));
      if (status != 128 + SIGKILL) found += " not killed (status " + std::to_string(status) + ");";
      for (const auto& [name, bytes] : place.Contents()) {
        if (name.ends_with(".new") || name == "GDL.NDX" || name == "GDL.DAT") continue;
        const bool kept = (before_.count(name) && before_.at(name) == bytes) ||
                          (after.count(name) && after.at(name) == bytes);
        if (!kept) found += " " + name + " is neither as before nor as after;";
      }
      const std::string committed = place.Committed();
      if (committed != committed_before && committed != committed_after)
        found += " the results are neither: " + committed.substr(0, 80) + ";";
      if (place.Run(keys) != 0)
        found += " saving again failed: " + ReadFile(place.File("stderr.txt"));
      if (place.Contents() != after) found += " saved again, the folder differs from a plain save;";
    }
  };
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) workers.emplace_back(sweep, worker);
  for (auto& worker : workers) worker.join();
  for (std::size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(findings[i], "") << "killed at " << calls[i].line;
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
  const Place place(work_ / "leave");
  for (const Case c : {Case{"SIGINT", 130}, Case{"SIGTERM", 143}, Case{"SIGHUP", 129}}) {
    place.Restore(before_);
    // The first unlink is the drawing's: PHIDUMMY's stale temporary file.
    const int status =
        place.Run(SampleKeys("104"),
                  std::string("strace -o /dev/null -e trace=unlink -e inject=unlink:signal=") +
                      c.signal + ":when=1");
    EXPECT_EQ(status, c.status) << c.signal;
    std::string name;
    for (const auto& [file, bytes] : place.Contents())
      if (file.starts_with("Rescue-20000315-102") && file.ends_with(".dat")) name = file;
    ASSERT_FALSE(name.empty()) << c.signal << ": no rescue file";
    const std::string said = ReadFile(place.File("stderr.txt"));
    EXPECT_NE(said.find("the unsaved run is in " + (place.Dir() / name).string()),
              std::string::npos)
        << said;
    EXPECT_EQ(ReadFile(place.Dir() / name).find(" 1014 \r\nAB\r\n104\r\nS1\r\n"), 0u) << c.signal;
    EXPECT_EQ(ReadFile(place.Dir() / "GDL.DAT"), before_.at("GDL.DAT")) << c.signal;
    const std::string analyze = std::string(GDL_ANALYZE) + " " + (place.Dir() / name).string() +
                                " > " + place.File("analysis.txt").string();
    EXPECT_EQ(std::system(analyze.c_str()), 0) << c.signal;
    EXPECT_NE(ReadFile(place.File("analysis.txt")).find("Total percentage"), std::string::npos);
  }
}

}  // namespace
