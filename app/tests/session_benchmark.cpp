// A whole sample cycle of the built program on the fast clock: self-test,
// title, form, a three-minute run, the phi window, PRINT & SAVE and QUIT.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/tests/whole_sample_keys.h"

namespace {

namespace fs = std::filesystem;

void WholeSampleCycle(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "gdl-session-benchmark";
  const std::string keys = WholeSampleKeys();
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
