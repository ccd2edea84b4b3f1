// What a frame of the window costs before it goes to the display server:
// the pictures composed and the canvas painted where they changed.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/frontends/window/window_canvas.h"
#include "platform/frontends/window/window_picture.h"

namespace platform {
namespace {

// During the run: a new point on the plot and a new time on the status line every frame.
void BM_WindowFrameWithANewPoint(benchmark::State& state) {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  for (int x = 0; x < kGraphicsWidth; ++x) video.DrawLine(x, 300 - x * 300 / 640, x + 1, 300, 3);
  const WindowLayout layout = LayOutWindow(640, 496, WindowAspect::Monitor, kGraphicsHeight);
  ScreenComposer composer(nullptr);
  WindowCanvas canvas;
  canvas.Arrange(640, 496, layout);
  int x = 0;
  for (auto _ : state) {
    video.SetPixel(x % kGraphicsWidth, 100 + x / kGraphicsWidth % 200, 3);
    ++x;
    const ScreenImage& screen = composer.Compose(video, false);
    const ScreenImage status = ComposeStatusLine(nullptr, " run " + std::to_string(x));
    benchmark::DoNotOptimize(canvas.Show(screen, status));
  }
}
BENCHMARK(BM_WindowFrameWithANewPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
