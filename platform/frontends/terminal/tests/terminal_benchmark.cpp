// What a frame of the terminal costs: the graphics screen through chafa at
// the largest usual terminal, and a frame in which nothing changed.
#include <benchmark/benchmark.h>

#include <string>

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

// One frame of the 200x60 terminal: the picture through chafa, the text over it, the cells sent.
void DrawFrame(const VideoAdapter& video, ChafaPicture& chafa, TerminalCells& cells) {
  const TerminalLayout layout = LayOut({200, 60});
  chafa.DrawSymbols(video.Graphics(0), layout.picture, cells);
  for (const auto& placed : PlaceGraphicsText(video.Graphics(0), layout.picture))
    cells.Put(placed.row, placed.column, {"x", 15, 0});
  benchmark::DoNotOptimize(cells.Flush());
}

// During the run: a new point on the plot every frame.
void BM_SymbolsFrameWithANewPoint(benchmark::State& state) {
  VideoAdapter video = PlotLikeScreen();
  TerminalCells cells;
  cells.Resize(200, 60);
  ChafaPicture chafa;
  int x = 0;
  for (auto _ : state) {
    video.SetPixel(x % kGraphicsWidth, 100 + x / kGraphicsWidth % 200, 3);
    ++x;
    DrawFrame(video, chafa, cells);
  }
}
BENCHMARK(BM_SymbolsFrameWithANewPoint)->Unit(benchmark::kMillisecond);

// While waiting for the sample: only the reading's text changes.
void BM_SymbolsFrameWithNewText(benchmark::State& state) {
  VideoAdapter video = PlotLikeScreen();
  TerminalCells cells;
  cells.Resize(200, 60);
  ChafaPicture chafa;
  int reading = 1000;
  for (auto _ : state) {
    video.Locate(2, 60);
    video.Print(std::to_string(reading++ % 2000 + 1000));
    DrawFrame(video, chafa, cells);
  }
}
BENCHMARK(BM_SymbolsFrameWithNewText)->Unit(benchmark::kMillisecond);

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
