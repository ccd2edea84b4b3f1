// A whole sample cycle of the built program on the fast clock: self-test,
// title, form, a three-minute run, the phi window, PRINT & SAVE and QUIT.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void WholeSampleCycle(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "gdl-session-benchmark";
  std::string keys =
      "until Press 'Enter'to start main program.\nline\nuntil When done\nline\n"
      "until Operator Name\nline Ann\nline\nline\nline\nline S1\nline ab123\n"
      "line\nline 10\nline 8\nline 5\nline n\nuntil VERIFY\n";
  for (int i = 0; i < 11; ++i) keys += "line\n";
  keys +=
      "until All entries correct\nline\nuntil Waiting for sample\nwait 2\nintroduce\n"
      "until Phi Percentages\nkey Esc\nkey Esc\nuntil Select the action\nkey 2\nwait 5\n"
      "until Select the action\nkey B\n";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder.string();
    if (std::system(prepare.c_str()) != 0) state.SkipWithError("cannot prepare the folder");
    std::ofstream(folder / "keys.txt") << keys;
    state.ResumeTiming();
    const std::string command = std::string(GDL_BINARY) + " --display headless --dir " +
                                folder.string() + " --keys " + (folder / "keys.txt").string() +
                                " > /dev/null";
    if (std::system(command.c_str()) != 0) state.SkipWithError("the session did not end with 0");
  }
  fs::remove_all(folder);
}
BENCHMARK(WholeSampleCycle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
