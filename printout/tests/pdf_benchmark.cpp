// What a PDF of 1, 10 and 100 printouts of a whole sample costs: the report,
// the phi table and the printer plot, as the program prints them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/testing/test_files.h"
#include "printout/interpreter.h"
#include "printout/renderer.h"

namespace printout {
namespace {

std::string SamplePrintout() {
  std::ifstream in(GDL_SOURCE_DIR "/app/tests/golden/runs/sand/output/printer.prn",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WritePdfOfPrintouts(benchmark::State& state) {
  const std::string one = SamplePrintout();
  std::string stream;
  for (int copy = 0; copy < state.range(0); ++copy) stream += one;
  const Printout printed = Interpret(stream);
  const platform::testing::TemporaryFolder folder{"gdl-pdf-benchmark"};
  for (auto _ : state) {
    if (!WritePdf(printed, folder.path() / "out.pdf").empty())
      state.SkipWithError("the PDF was not written");
  }
  state.counters["printouts"] = static_cast<double>(state.range(0));
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(folder.path() / "out.pdf"));
}
BENCHMARK(WritePdfOfPrintouts)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace printout
