#include "platform/frontends/window/window_canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace platform {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0;

ScreenImage Filled(int width, int height, Rgb colour) {
  ScreenImage picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Put(x, y, colour);
  return picture;
}

// The colour of a pixel; its top byte is padding.
std::uint32_t At(const WindowCanvas& canvas, int x, int y) {
  return canvas.Pixels()[static_cast<std::size_t>(y) * canvas.Width() + x] & 0xFFFFFF;
}

bool Inside(const std::vector<WindowRect>& rects, int x, int y) {
  for (const WindowRect& r : rects)
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  return false;
}

struct Arrangement {
  std::string name;
  int width, height;
  WindowAspect aspect;
  int screen_height;
  WindowScale scale = WindowScale::Whole;
};

// CTest lists a case by its name rather than its bytes.
void PrintTo(const Arrangement& a, std::ostream* out) {
  *out << a.name;
}

std::string NameOf(const ::testing::TestParamInfo<Arrangement>& info) {
  return info.param.name;
}

class WindowCanvasChangesTest : public ::testing::TestWithParam<Arrangement> {};

// However a frame's changes fall, painting only them leaves the window as a
// whole repaint of the same pictures would, and every pixel that changed is
// in a rectangle that goes to the display.
TEST_P(WindowCanvasChangesTest, PaintingTheChangesEqualsPaintingItAll) {
  const Arrangement& a = GetParam();
  const WindowLayout layout = LayOutWindow(a.width, a.height, a.aspect, a.screen_height, a.scale);
  WindowCanvas canvas;
  canvas.Arrange(a.width, a.height, layout);
  ScreenImage screen(640, a.screen_height), status(640, 16);
  ASSERT_EQ(canvas.Show(screen, status).size(), 1u);

  std::mt19937 random(7);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 60; ++frame) {
    // A few spots on the screen (a plot's points, a line of text) and now and then the status.
    for (int spot = below(4); spot >= 0; --spot) {
      const int x = below(640), y = below(a.screen_height);
      const int w = 1 + below(24), h = 1 + below(frame % 5 == 0 ? 40 : 3);
      const Rgb colour = kTextPalette[static_cast<std::size_t>(below(16))];
      for (int yy = y; yy < std::min(y + h, a.screen_height); ++yy)
        for (int xx = x; xx < std::min(x + w, 640); ++xx) screen.Put(xx, yy, colour);
    }
    if (frame % 3 == 0) status.Put(below(640), below(16), kTextPalette[15]);
    // Frames at the edges of the picture too.
    if (frame == 20) screen.Put(0, 0, kTextPalette[12]);
    if (frame == 21) screen.Put(639, a.screen_height - 1, kTextPalette[10]);

    const std::vector<std::uint32_t> before(canvas.Pixels(), canvas.Pixels() + a.width * a.height);
    const std::vector<WindowRect> changed = canvas.Show(screen, status);
    WindowCanvas whole;
    whole.Arrange(a.width, a.height, layout);
    whole.Show(screen, status);
    int wrong = 0, unsent = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if (At(canvas, x, y) != At(whole, x, y)) ++wrong;
        const std::uint32_t was = before[static_cast<std::size_t>(y) * a.width + x] & 0xFFFFFF;
        if (At(canvas, x, y) != was && !Inside(changed, x, y)) ++unsent;
      }
    }
    ASSERT_EQ(wrong, 0) << "pixels unlike a whole repaint at frame " << frame;
    ASSERT_EQ(unsent, 0) << "changed pixels outside the rectangles at frame " << frame;
    for (const WindowRect& r : changed) {
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, a.width);
      EXPECT_LE(r.y + r.height, a.height);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, WindowCanvasChangesTest,
    ::testing::Values(Arrangement{"GraphicsAtScale1", 640, 496, WindowAspect::Monitor, 350},
                      Arrangement{"TextAtScale1", 640, 496, WindowAspect::Monitor, 400},
                      Arrangement{"TextAtScale2Exactly", 1280, 832, WindowAspect::Square, 400},
                      Arrangement{"GraphicsAtScale2", 1400, 1000, WindowAspect::Monitor, 350},
                      Arrangement{"GraphicsShrunk", 330, 250, WindowAspect::Monitor, 350},
                      Arrangement{"GraphicsFillingByAFraction", 1000, 700, WindowAspect::Monitor,
                                  350, WindowScale::Fill}),
    NameOf);

TEST(WindowCanvasTest, AWholeFactorRepeatsEachPixelExactly) {
  const WindowLayout layout = LayOutWindow(1280, 832, WindowAspect::Square, 400);
  ASSERT_EQ(layout.screen.width, 1280);
  ASSERT_EQ(layout.screen.height, 800);
  ScreenImage screen(640, 400);
  screen.Put(3, 5, {255, 85, 85});
  WindowCanvas canvas;
  canvas.Arrange(1280, 832, layout);
  canvas.Show(screen, ScreenImage(640, 16));
  const int x = layout.screen.x + 6, y = layout.screen.y + 10;
  for (int dy = -1; dy <= 2; ++dy) {
    for (int dx = -1; dx <= 2; ++dx) {
      const bool in = dx >= 0 && dx < 2 && dy >= 0 && dy < 2;
      EXPECT_EQ(At(canvas, x + dx, y + dy), in ? 0xFF5555u : kBlack) << dx << "," << dy;
    }
  }
}

// 350 lines in 480: a line of the picture is 1.37 window rows tall. It covers
// the rows wholly inside it and blends only into the two it shares with its
// neighbours, so a line is never smeared over more than three rows.
TEST(WindowCanvasTest, BetweenWholeFactorsOnlyTheStraddlingRowsBlend) {
  const WindowLayout layout = LayOutWindow(640, 496, WindowAspect::Monitor, 350);
  ASSERT_EQ(layout.screen.height, 480);
  WindowCanvas canvas;
  canvas.Arrange(640, 496, layout);
  struct Case {
    int line, white_rows;  // window rows 2.74-4.11 hold line 2 and 137.1-138.5 line 100
  };
  for (const Case c : {Case{2, 1}, Case{100, 0}}) {
    ScreenImage screen(640, 350);
    for (int x = 0; x < 640; ++x) screen.Put(x, c.line, {255, 255, 255});
    canvas.Show(screen, ScreenImage(640, 16));
    int white = 0, blended = 0;
    for (int y = layout.screen.y; y < layout.screen.y + layout.screen.height; ++y) {
      const std::uint32_t pixel = At(canvas, 320, y);
      if (pixel == kWhite) ++white;
      if (pixel != kWhite && pixel != kBlack) ++blended;
    }
    EXPECT_EQ(white, c.white_rows) << "line " << c.line;
    EXPECT_GE(blended, 1) << "line " << c.line;
    EXPECT_LE(blended, 2) << "line " << c.line;
  }
}

// Enlarged by a fraction across and down, a one-pixel white column stays
// grey where it blends and sits at its share of the box.
TEST(WindowCanvasTest, AFractionalEnlargementKeepsAColumnWhereItBelongsInGrey) {
  const WindowLayout layout = LayOutWindow(1000, 700, WindowAspect::Monitor, 350);
  const WindowRect& box = layout.screen;
  ASSERT_EQ(box, (WindowRect{48, 0, 903, 677}));
  ScreenImage screen(640, 350);
  for (int y = 0; y < 350; ++y) screen.Put(320, y, {255, 255, 255});
  WindowCanvas canvas;
  canvas.Arrange(1000, 700, layout);
  canvas.Show(screen, ScreenImage(640, 16));
  int lit_from = -1, lit_to = -1;
  for (int x = box.x; x < box.x + box.width; ++x) {
    const std::uint32_t pixel = At(canvas, x, box.y + box.height / 2);
    const std::uint32_t red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    EXPECT_TRUE(red == green && green == blue) << std::hex << pixel << " at " << std::dec << x;
    if (pixel == kBlack) continue;
    if (lit_from < 0) lit_from = x;
    lit_to = x;
  }
  // Column 320 of 640 covers window columns 451.5 to 452.9 of the box.
  EXPECT_GE(lit_from, box.x + 451);
  EXPECT_LE(lit_to, box.x + 453);
}

TEST(WindowCanvasTest, AScreenAllWhiteFillsItsBoxExactlyAndNothingElse) {
  const WindowLayout layout =
      LayOutWindow(700, 540, WindowAspect::Monitor, 350, WindowScale::Whole);
  const WindowRect& box = layout.screen;
  ASSERT_EQ(box, (WindowRect{30, 22, 640, 480}));
  WindowCanvas canvas;
  canvas.Arrange(700, 540, layout);
  canvas.Show(Filled(640, 350, {255, 255, 255}), ScreenImage(640, 16));
  struct Case {
    int x, y;
    std::uint32_t colour;
  };
  for (const Case c : {Case{box.x, box.y, kWhite}, Case{box.x + 639, box.y + 479, kWhite},
                       Case{box.x - 1, box.y, kBlack}, Case{box.x, box.y - 1, kBlack},
                       Case{box.x + 640, box.y + 479, kBlack}, Case{box.x, box.y + 480, kBlack}})
    EXPECT_EQ(At(canvas, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(WindowCanvasTest, AnUnchangedFrameSendsNothingAndANewArrangementSendsAll) {
  const WindowLayout layout = LayOutWindow(640, 496, WindowAspect::Monitor, 400);
  WindowCanvas canvas;
  canvas.Arrange(640, 496, layout);
  const ScreenImage screen(640, 400), status(640, 16);
  canvas.Show(screen, status);
  EXPECT_TRUE(canvas.Show(screen, status).empty());
  canvas.Arrange(640, 496, layout);
  const std::vector<WindowRect> all = canvas.Show(screen, status);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (WindowRect{0, 0, 640, 496}));
}

}  // namespace
}  // namespace platform
