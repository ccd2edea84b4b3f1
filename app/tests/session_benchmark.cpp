// A whole sample cycle of the built program on the fast clock: self-test,
// title, form, a three-minute run, the phi window, PRINT & SAVE and QUIT;
// beside it the floor program doing the process start and the same file
// writes, with their ratio and how many times faster than real time the
// program runs; and `gdl --version` beside the plain floor of a command.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tests/whole_sample_keys.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The whole sample's emulated time: the self-test, the form, 3488 points of
// 0.05 s and the waits around them.
constexpr double kEmulatedSeconds = 208;

// Runs a command with its output to /dev/null; its wall time in seconds, or
// a negative time when it did not end with 0.
double TimedRun(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

void PrepareFolder(const fs::path& folder) {
  fs::remove_all(folder);
  const std::string prepare =
      std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder.string();
  if (std::system(prepare.c_str()) != 0) std::abort();
}

void WholeSampleCycle(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "gdl-session-benchmark";
  const fs::path golden = fs::path(GDL_SOURCE_DIR) / "app/tests/golden/runs/sand/output";
  double program_total = 0, floor_total = 0;
  for (auto _ : state) {
    PrepareFolder(folder);
    std::ofstream(folder / "keys.txt") << WholeSampleKeys();
    const double program = TimedRun({GDL_BINARY, "--display", "headless", "--dir", folder.string(),
                                     "--keys", (folder / "keys.txt").string()});
    PrepareFolder(folder);
    const double floor = TimedRun({GDL_FLOOR_BINARY, golden.string(), folder.string()});
    if (program < 0 || floor < 0) {
      state.SkipWithError("the session or the floor did not end with 0");
      break;
    }
    state.SetIterationTime(program);
    program_total += program;
    floor_total += floor;
  }
  fs::remove_all(folder);
  if (floor_total > 0) {
    const auto runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1000 * floor_total / runs;
    state.counters["ratio_to_floor"] = program_total / floor_total;
    state.counters["times_real_time"] = kEmulatedSeconds * runs / program_total;
  }
}
BENCHMARK(WholeSampleCycle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// What a command costs before it does anything: start, print a line, end.
void VersionAgainstPlainFloor(benchmark::State& state) {
  double program_total = 0, floor_total = 0;
  for (auto _ : state) {
    const double program = TimedRun({GDL_BINARY, "--version"});
    const double floor = TimedRun({GDL_FLOOR_BINARY, "--version"});
    if (program < 0 || floor < 0) {
      state.SkipWithError("gdl --version or the floor did not end with 0");
      break;
    }
    state.SetIterationTime(program);
    program_total += program;
    floor_total += floor;
  }
  if (floor_total > 0) {
    const auto runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1000 * floor_total / runs;
    state.counters["ratio_to_floor"] = program_total / floor_total;
  }
}
BENCHMARK(VersionAgainstPlainFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

}  // namespace
