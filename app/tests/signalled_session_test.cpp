// The built program signalled from outside, in a folder that already holds
// three samples; strace's fault injection sends the signal at a chosen call.
// Killed with SIGKILL at each file-system call of a save that changes a
// file, the folder is as before the save or as after it, and the sample
// saved again is counted once, with every earlier record kept; the next
// sample then takes the ring file it would have taken after a plain save or
// none. Two programs started on one folder at once: one saves, the other is
// refused, nothing is lost. Asked to leave with an unsaved run, the program
// writes the run to a rescue file.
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
  // that killed it. Programs run at once in one place each have a `tag` for
  // their own keys and output files.
  int Run(const std::string& keys, const std::string& wrapper = "", const std::string& tag = "",
          const std::string& scenario = kQuickSample, const std::string& options = "") const {
    const std::string keys_file = File(("keys" + tag + ".txt").c_str()).string();
    std::ofstream(keys_file) << keys;
    // Each program its own scenario file: one written while another reads it would be cut short.
    const std::string scenario_file = File(("quick" + tag + ".scn").c_str()).string();
    std::ofstream(scenario_file) << scenario;
    // A sanitizer build's leak check cannot run under a tracer: it is left out there.
    const std::string traced = wrapper.empty() ? "" : "ASAN_OPTIONS=detect_leaks=0 " + wrapper;
    const std::string command = traced + " " + GDL_BINARY + " --display headless --dir " +
                                Dir().string() + " --start 2000-03-15T10:20:30 --scenario " +
                                scenario_file + " --keys " + keys_file + " " + options + " > " +
                                File(("stdout" + tag + ".txt").c_str()).string() + " 2> " +
                                File(("stderr" + tag + ".txt").c_str()).string();
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  }

  // The program's files; the printer's output grows with every run, and
  // the lock file holds the id of a process killed while it held it.
  Folder Contents() const {
    Folder files;
    for (const auto& entry : fs::directory_iterator(Dir()))
      if (entry.path().filename() != "printer.prn" && entry.path().filename() != "GDL.LCK")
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
      // A save begins with its journal, then the raw-data file.
      saving = saving || rest.find("GDL.JNL") != std::string::npos ||
               rest.find("RawDat") != std::string::npos;
      const bool reads_only = name == "openat" && rest.find("O_RDONLY") != std::string::npos;
      if (saving && !reads_only && rest.find("printer.prn") == std::string::npos)
        calls.push_back({name, number, line});
    }
    return calls;
  }

  // The rescue file the last run left in the folder, and the count line and
  // header it begins with; empty when there is none.
  static std::string RescueFile(const Place& place) {
    for (const auto& [file, bytes] : place.Contents())
      if (file.starts_with("Rescue-")) return file;
    return "";
  }
  static int RescuedPoints(const Place& place, const std::string& name) {
    const std::string bytes = ReadFile(place.Dir() / name);
    if (bytes.find("\r\nAB\r\n104\r\nS1\r\n") == std::string::npos) return -1;
    return std::atoi(bytes.c_str());
  }

  fs::path work_;
  Folder before_;
};

// The first call of the save that names `file` with `name` after `from`.
std::size_t CallIndex(const std::vector<Call>& calls, const std::string& name,
                      const std::string& file, std::size_t from = 0) {
  for (std::size_t i = from; i < calls.size(); ++i)
    if (calls[i].name == name && calls[i].line.find(file) != std::string::npos) return i;
  return calls.size();
}

TEST_F(SignalledSessionTest, AKillAtAnyCallOfASaveLeavesTheFolderAsBeforeOrAfter) {
  if (!CanTrace())
    GTEST_SKIP() << "strace cannot trace a process here (not installed, or ptrace not allowed)";
  const std::string keys = SampleKeys("104");
  const std::string next_keys = SampleKeys("105");
  const Place reference(work_ / "reference");
  reference.Restore(before_);
  const std::string committed_before = reference.Committed();
  ASSERT_EQ(reference.Run(next_keys), 0) << ReadFile(reference.File("stderr.txt"));
  const Folder next_after_before = reference.Contents();
  reference.Restore(before_);
  ASSERT_EQ(reference.Run(keys), 0) << ReadFile(reference.File("stderr.txt"));
  const Folder after = reference.Contents();
  const std::string committed_after = reference.Committed();
  ASSERT_EQ(reference.Run(next_keys), 0) << ReadFile(reference.File("stderr.txt"));
  const Folder next_after_after = reference.Contents();
  reference.Restore(before_);
  const auto calls = SaveCalls(reference, keys);
  ASSERT_GT(calls.size(), 15u) << "the save's calls as traced";
  // The ring's commit point comes before the results' one: kills between
  // them are part of the sweep.
  const std::size_t ring_moved = CallIndex(calls, "rename", "RawIndex.dat");
  const std::size_t last_count = [&] {
    std::size_t last = calls.size();
    for (std::size_t i = ring_moved; i < calls.size(); ++i)
      if (calls[i].name == "pwrite64" && calls[i].line.find("GDL.NDX") != std::string::npos)
        last = i;
    return last;
  }();
  ASSERT_LT(ring_moved, calls.size());
  ASSERT_LT(last_count, calls.size());
  EXPECT_GT(last_count - ring_moved, 3u) << "kills between the ring's and the count's writes";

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
        if (name.ends_with(".new") || name == "GDL.NDX" || name == "GDL.DAT" || name == "GDL.JNL")
          continue;
        const bool kept = (before_.count(name) && before_.at(name) == bytes) ||
                          (after.count(name) && after.at(name) == bytes);
        if (!kept) found += " " + name + " is neither as before nor as after;";
      }
      const std::string committed = place.Committed();
      if (committed != committed_before && committed != committed_after)
        found += " the results are neither: " + committed.substr(0, 80) + ";";
      const Folder killed = place.Contents();
      if (place.Run(keys) != 0)
        found += " saving again failed: " + ReadFile(place.File("stderr.txt"));
      if (place.Contents() != after) found += " saved again, the folder differs from a plain save;";
      // The next sample after the kill, as after the save it interrupted
      // or as if that had never begun: its run goes to the same ring file.
      place.Restore(killed);
      if (place.Run(next_keys) != 0)
        found += " the next sample failed: " + ReadFile(place.File("stderr.txt"));
      const Folder then = place.Contents();
      const Folder& expected = committed == committed_after ? next_after_after : next_after_before;
      for (const auto& [name, bytes] : expected)
        if (!then.count(name) || then.at(name) != bytes)
          found += " after the next sample " + name + " differs from a plain save's;";
      if (then.size() != expected.size()) found += " the next sample left other files;";
    }
  };
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) workers.emplace_back(sweep, worker);
  for (auto& worker : workers) worker.join();
  for (std::size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(findings[i], "") << "killed at " << calls[i].line;
}

// Two programs started on one folder at the same moment, 100 times: one has
// the folder, the other stops at once, saying which process has it; every
// sample saved is counted, each once, and no earlier one is lost. Each
// program's printout takes a moment, so that the two overlap however late
// a loaded machine starts the second.
TEST_F(SignalledSessionTest, TwoProgramsOnOneFolderSaveOneAfterTheOtherOrAreRefused) {
  constexpr int kTrials = 100;
  const std::string slow_printer = "--printer '|sleep 0.2; cat > /dev/null'";
  const Place reference(work_ / "reference");
  std::map<std::string, Folder> alone;  // the folder after one sample alone, by lab number
  for (const char* lab : {"104", "105"}) {
    reference.Restore(before_);
    ASSERT_EQ(reference.Run(SampleKeys(lab), "", "", kQuickSample, slow_printer), 0)
        << ReadFile(reference.File("stderr.txt"));
    alone[lab] = reference.Contents();
  }
  std::vector<std::string> findings(kTrials);
  std::atomic<int> next{0};
  std::atomic<int> refused{0};
  const std::regex in_use("gdl: folder .*folder is in use by process [0-9]+\n");
  const auto trials = [&](int worker) {
    const Place place(work_ / ("racer" + std::to_string(worker)));
    for (int trial = next++; trial < kTrials; trial = next++) {
      std::string& found = findings[static_cast<std::size_t>(trial)];
      place.Restore(before_);
      int status[2] = {-1, -1};
      std::thread second([&] {
        status[1] = place.Run(SampleKeys("105"), "", "-105", kQuickSample, slow_printer);
      });
      status[0] = place.Run(SampleKeys("104"), "", "-104", kQuickSample, slow_printer);
      second.join();
      const std::string said[2] = {ReadFile(place.File("stderr-104.txt")),
                                   ReadFile(place.File("stderr-105.txt"))};
      std::vector<std::string> saved;
      for (int i = 0; i < 2; ++i) {
        const std::string lab = i == 0 ? "104" : "105";
        if (status[i] == 0) {
          saved.push_back(lab);
        } else if (status[i] == 2 && std::regex_match(said[i], in_use)) {
          ++refused;
        } else {
          found += " " + lab + " ended with " + std::to_string(status[i]) + ": " + said[i] + ";";
        }
      }
      const Folder now = place.Contents();
      const platform::Files files(place.Dir());
      const auto state = gdl::InspectResultFiles(files);
      if (!state.problem.empty()) found += " " + state.problem + ";";
      if (state.count != static_cast<long>(3 + saved.size()))
        found += " " + std::to_string(saved.size()) + " saved, counted " +
                 std::to_string(state.count.value_or(-1)) + ";";
      const std::string data = now.count("GDL.DAT") ? now.at("GDL.DAT") : "";
      if (data.substr(0, 3 * gdl::DataRecordLength) !=
          before_.at("GDL.DAT").substr(0, 3 * gdl::DataRecordLength))
        found += " an earlier record changed;";
      for (const auto& lab : saved)
        if (data.find("AB" + lab + "GDL") == std::string::npos)
          found += " AB" + lab + " reported saved, not in GDL.DAT;";
      if (saved.size() == 1 && now != alone[saved[0]])
        found += " the folder differs from AB" + saved[0] + " saved alone;";
    }
  };
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) workers.emplace_back(trials, worker);
  for (auto& worker : workers) worker.join();
  for (int trial = 0; trial < kTrials; ++trial)
    EXPECT_EQ(findings[static_cast<std::size_t>(trial)], "") << "trial " << trial;
  // A trial where one program ended before the other began saves both.
  EXPECT_GT(refused.load(), kTrials / 2);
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

// The signal arrives 3 s into the run: the points taken so far, with the
// run's header, are rescued, and standard error says where.
TEST_F(SignalledSessionTest, ASignalDuringTheRunRescuesThePointsTakenSoFar) {
  if (!CanTrace())
    GTEST_SKIP() << "strace cannot trace a process here (not installed, or ptrace not allowed)";
  struct Case {
    const char* signal;
    int status;
  };
  const Place place(work_ / "during");
  const std::string marker = place.File("marker.txt").string();
  std::string keys = SampleKeys("104");
  keys.replace(keys.find("until Phi Percentages"), 21, "wait 3\ndump " + marker + "\nwait 60");
  for (const Case c : {Case{"SIGINT", 130}, Case{"SIGTERM", 143}, Case{"SIGHUP", 129}}) {
    place.Restore(before_);
    // The dump's file is opened 3 s after the introduction.
    const int status =
        place.Run(keys, "strace -o /dev/null -P " + marker +
                            " -e trace=openat -e inject=openat:signal=" + c.signal + ":when=1");
    EXPECT_EQ(status, c.status) << c.signal << ReadFile(place.File("stderr.txt"));
    const std::string name = RescueFile(place);
    ASSERT_FALSE(name.empty()) << c.signal << ": no rescue file";
    const int points = RescuedPoints(place, name);
    EXPECT_GT(points, 60) << c.signal << ": a second's points before the display, then 3 s";
    EXPECT_LT(points, 120) << c.signal;
    EXPECT_EQ(ReadFile(place.Dir() / name).find("-32768"), std::string::npos);
    EXPECT_NE(ReadFile(place.File("stderr.txt"))
                  .find("the unsaved run is in " + (place.Dir() / name).string()),
              std::string::npos)
        << ReadFile(place.File("stderr.txt"));
    EXPECT_EQ(ReadFile(place.Dir() / "GDL.DAT"), before_.at("GDL.DAT")) << c.signal;
  }
}

// A conversion error half-way: the run goes on to point 1014 on empty
// entries, and IOKIL's failure ends the program; the good points are rescued.
// So does a platform error; and RESTART of an unsaved run keeps it in a
// rescue file too, and goes on as before.
TEST_F(SignalledSessionTest, AFailedRunAndARestartedOneAreRescued) {
  const Place place(work_ / "failed");
  place.Restore(before_);
  EXPECT_EQ(place.Run(SampleKeys("104"), "", "",
                      std::string(kQuickSample) + "fault conversion-error run 490\n"),
            2);
  std::string name = RescueFile(place);
  ASSERT_FALSE(name.empty()) << "no rescue file: " << ReadFile(place.File("stderr.txt"));
  EXPECT_NEAR(RescuedPoints(place, name), 10 + 489, 2);
  EXPECT_EQ(ReadFile(place.Dir() / name).find("-32768"), std::string::npos);
  EXPECT_NE(ReadFile(place.File("stdout.txt")).find("Error during IOKIL"), std::string::npos);
  EXPECT_NE(ReadFile(place.File("stderr.txt")).find("the unsaved run is in"), std::string::npos);

  // A platform error during the run: the screen dump cannot be written.
  place.Restore(before_);
  std::string keys = SampleKeys("104");
  keys.replace(keys.find("until Phi Percentages"), 21,
               "wait 3\ndump " + place.File("missing/dump.txt").string());
  EXPECT_EQ(place.Run(keys), 1);
  name = RescueFile(place);
  ASSERT_FALSE(name.empty()) << "no rescue file after a platform error";
  EXPECT_GT(RescuedPoints(place, name), 60);

  place.Restore(before_);
  const std::string restart = FormAndRunKeys() +
                              "key Esc\nkey Esc\nuntil Select the action\nkey 8\n"
                              "until Operator Name\nline q\n";
  EXPECT_EQ(place.Run(std::regex_replace(restart, std::regex("line ab123"), "line ab104")), 0);
  name = RescueFile(place);
  ASSERT_FALSE(name.empty()) << "RESTART left no rescue file";
  EXPECT_EQ(RescuedPoints(place, name), 1014);
  EXPECT_NE(ReadFile(place.File("stderr.txt")).find(name + " (the unsaved run)"), std::string::npos)
      << ReadFile(place.File("stderr.txt"));
  EXPECT_EQ(ReadFile(place.Dir() / "GDL.DAT"), before_.at("GDL.DAT"));
}

}  // namespace
