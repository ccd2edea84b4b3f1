// Importing a folder of many saved samples into SQLite: a first import, and
// the import again that finds every sample there already.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "database/results_import.h"
#include "database/tests/backends.h"
#include "database/tests/saved_folder.h"

namespace database::testing {
namespace {

constexpr int Samples = 1000;

const SavedFolder& FolderOfSamples() {
  static SavedFolder* folder = [] {
    auto* saved = new SavedFolder;
    for (int i = 0; i < Samples; ++i) {
      SampleToSave sample;
      sample.lab_digits = std::to_string(i % 1000);
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
      sample.time = time;
      saved->Save(sample, SettlingRun(1200, 200));
    }
    return saved;
  }();
  return *folder;
}

void FirstImport(benchmark::State& state) {
  const SavedFolder& folder = FolderOfSamples();
  for (auto _ : state) {
    state.PauseTiming();
    const TemporaryFolder target;
    state.ResumeTiming();
    auto database = Open("sqlite:" + (target.path() / "results.sqlite").string());
    const ImportReport report =
        ImportResults(*database, {"tube-1", folder.path()}, ReadFolder(folder.path()));
    if (report.samples_added != Samples) state.SkipWithError("not every sample was added");
  }
}
BENCHMARK(FirstImport)->Unit(benchmark::kMillisecond);

void ImportAgain(benchmark::State& state) {
  const SavedFolder& folder = FolderOfSamples();
  const TemporaryFolder target;
  const std::string url = "sqlite:" + (target.path() / "results.sqlite").string();
  {
    auto database = Open(url);
    ImportResults(*database, {"tube-1", folder.path()}, ReadFolder(folder.path()));
  }
  for (auto _ : state) {
    auto database = Open(url);
    const ImportReport report =
        ImportResults(*database, {"tube-1", folder.path()}, ReadFolder(folder.path()));
    if (report.samples_present != Samples) state.SkipWithError("samples were added again");
  }
}
BENCHMARK(ImportAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace database::testing
