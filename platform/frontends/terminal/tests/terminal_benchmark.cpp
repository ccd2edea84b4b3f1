// What a frame of the terminal costs: the graphics screen through chafa at
// the largest usual terminal, and a frame in which nothing changed.
#include <benchmark/benchmark.h>

#include "platform/frontends/terminal/chafa_picture.h"
#include "platform/frontends/terminal/graphics_text.h"
#include "platform/frontends/terminal/terminal_cells.h"
#include "platform/frontends/terminal/terminal_layout.h"

namespace platform {
namespace {

VideoAdapter PlotLikeScreen() {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  for (int x = 0; x < kGraphicsWidth; ++x) video.DrawLine(x, 300 - x * 300 / 640, x + 1, 300, 3);
  video.Locate(1, 30);
  video.Print("\xC9\xCD SAMPLE AB123 - S1 \xCD\xBB");
  return video;
}

void BM_SymbolsFrame200x60(benchmark::State& state) {
  const VideoAdapter video = PlotLikeScreen();
  const TerminalLayout layout = LayOut({200, 60});
  TerminalCells cells;
  cells.Resize(200, 60);
  ChafaPicture chafa;
  for (auto _ : state) {
    chafa.DrawSymbols(video.Graphics(0), layout.picture, cells);
    benchmark::DoNotOptimize(PlaceGraphicsText(video.Graphics(0), layout.picture));
    benchmark::DoNotOptimize(cells.Flush());
  }
}
BENCHMARK(BM_SymbolsFrame200x60)->Unit(benchmark::kMillisecond);

void BM_UnchangedTextFrame(benchmark::State& state) {
  TerminalCells cells;
  cells.Resize(80, 25);
  for (int column = 1; column <= 80; ++column) cells.Put(1, column, {"x", 7, 0});
  cells.Flush();
  std::size_t sent = 0;
  for (auto _ : state) sent += cells.Flush().size();
  state.counters["bytes_sent"] = static_cast<double>(sent);
}
BENCHMARK(BM_UnchangedTextFrame);

}  // namespace
}  // namespace platform
