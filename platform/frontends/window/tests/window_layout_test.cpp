#include "platform/frontends/window/window_layout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowLayoutTest, TheScreenFillsTheWindowAtItsAspectOrTakesWholeScales) {
  struct Case {
    const char* what;
    int width, height;
    WindowAspect aspect;
    WindowScale scale_kind;
    int screen_height;
    WindowRect screen, status;
    double scale;
  };
  constexpr auto kMonitor = WindowAspect::Monitor, kSquare = WindowAspect::Square;
  constexpr auto kFill = WindowScale::Fill, kWhole = WindowScale::Whole;
  const Case cases[] = {
      {"scale 1, 4:3", 640, 496, kMonitor, kFill, 350, {0, 0, 640, 480}, {0, 480, 640, 16}, 1},
      {"scale 2, 4:3", 1280, 992, kMonitor, kFill, 400, {0, 0, 1280, 960}, {0, 960, 1280, 32}, 2},
      {"a laptop's full screen fills its height, centred",
       1366,
       768,
       kMonitor,
       kFill,
       350,
       {187, 0, 991, 743},
       {187, 743, 991, 25},
       768.0 / 496},
      {"a laptop's full screen at whole scales stays at 1, centred",
       1366,
       768,
       kMonitor,
       kWhole,
       350,
       {363, 136, 640, 480},
       {363, 616, 640, 16},
       1},
      {"a window made wider than tall fills its height",
       1000,
       700,
       kMonitor,
       kFill,
       350,
       {48, 0, 903, 677},
       {48, 677, 903, 23},
       700.0 / 496},
      {"a window made taller than wide fills its width",
       800,
       900,
       kMonitor,
       kFill,
       350,
       {0, 140, 800, 600},
       {0, 740, 800, 20},
       1.25},
      {"1920x1080 full screen at whole scales at 2",
       1920,
       1080,
       kMonitor,
       kWhole,
       350,
       {320, 44, 1280, 960},
       {320, 1004, 1280, 32},
       2},
      {"square pixels: text fills its box",
       1280,
       832,
       kSquare,
       kFill,
       400,
       {0, 0, 1280, 800},
       {0, 800, 1280, 32},
       2},
      {"square pixels: graphics in the middle of the box",
       1280,
       832,
       kSquare,
       kFill,
       350,
       {0, 50, 1280, 700},
       {0, 800, 1280, 32},
       2},
      {"smaller than scale 1 shrinks to fit at whole scales too",
       320,
       248,
       kMonitor,
       kWhole,
       350,
       {0, 0, 320, 240},
       {0, 240, 320, 8},
       0.5},
  };
  for (const auto& c : cases) {
    const WindowLayout layout =
        LayOutWindow(c.width, c.height, c.aspect, c.screen_height, c.scale_kind);
    EXPECT_EQ(layout.screen, c.screen) << c.what;
    EXPECT_EQ(layout.status, c.status) << c.what;
    EXPECT_DOUBLE_EQ(layout.scale, c.scale) << c.what;
    EXPECT_LE(layout.status.y + layout.status.height, c.height) << c.what;
  }
}

TEST(WindowLayoutTest, TheFirstWindowFitsTheScreenItOpensOn) {
  // A 768-line laptop screen less its panel and title bar.
  EXPECT_EQ(StartingWindow(1366, 700, WindowAspect::Monitor), (WindowRect{0, 0, 640, 496}));
  EXPECT_EQ(StartingWindow(1920, 1000, WindowAspect::Monitor), (WindowRect{0, 0, 1280, 992}));
  EXPECT_EQ(StartingWindow(1920, 1000, WindowAspect::Square), (WindowRect{0, 0, 1280, 832}));
  EXPECT_EQ(StartingWindow(3840, 2100, WindowAspect::Monitor), (WindowRect{0, 0, 2560, 1984}));
  // Never below scale 1: the window manager may shrink it further.
  EXPECT_EQ(StartingWindow(800, 400, WindowAspect::Monitor), (WindowRect{0, 0, 640, 496}));
}

}  // namespace
}  // namespace platform
