#include "platform/frontends/window/window_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/video/screen_image.h"

namespace platform {
namespace {

constexpr Rgb kBlack{0, 0, 0}, kBlue{0, 0, 170}, kGrey{170, 170, 170}, kYellow{255, 255, 85},
    kMagenta{255, 85, 255};

// A face in which every glyph is blank except 'A', whose top row is its
// leftmost pixel and whose bottom row is full.
Font MarkedFont() {
  Font font{16, std::vector<std::uint8_t>(256 * 16, 0)};
  font.glyphs['A' * 16] = 0x80;
  font.glyphs['A' * 16 + 15] = 0xFF;
  return font;
}

class ScreenPictureTest : public ::testing::Test {
 protected:
  Font font_ = MarkedFont();
  VideoAdapter video_;
};

TEST_F(ScreenPictureTest, ATextCellIsItsGlyphInItsColours) {
  video_.SetColor(14 + 16, 1);  // blinking yellow on blue
  video_.Locate(3, 5);
  video_.Print("A");
  const ScreenImage image = RenderScreen(video_, &font_);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  const int x = 4 * 8, y = 2 * 16;
  EXPECT_EQ(image.At(x, y), kYellow);
  EXPECT_EQ(image.At(x + 1, y), kBlue);  // the blink bit is not a bright background
  EXPECT_EQ(image.At(x + 7, y + 15), kYellow);
  EXPECT_EQ(image.At(x + 8, y), kBlack);  // the next cell, never written
}

TEST_F(ScreenPictureTest, AGraphicsPixelIsItsAttributesColour) {
  video_.SetScreenMode(ScreenMode::Graphics);
  video_.SetPixel(10, 20, 2);
  const ScreenImage image = RenderScreen(video_, &font_);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 350);
  EXPECT_EQ(image.At(10, 20), kMagenta);
  EXPECT_EQ(image.At(11, 20), kBlack);
}

TEST_F(ScreenPictureTest, TheStatusLineIsOneRowOfTextBlackOnGrey) {
  const ScreenImage line = ComposeStatusLine(&font_, " A");
  ASSERT_EQ(line.width, 640);
  ASSERT_EQ(line.height, 16);
  EXPECT_EQ(line.At(0, 0), kGrey);
  EXPECT_EQ(line.At(8, 0), kBlack);  // the top row of 'A' in the marked face
  EXPECT_EQ(line.At(9, 0), kGrey);
  EXPECT_EQ(line.At(639, 15), kGrey);
}

TEST_F(ScreenPictureTest, TheCursorIsAnUnderlineInTheCellsColourWhileItsBlinkIsOn) {
  video_.SetColor(14, 1);
  video_.Locate(3, 5);
  video_.Print(" ");
  video_.Locate(3, 5);
  video_.ShowCursor(true);
  const int x = 4 * 8, y = 2 * 16;
  ScreenComposer composer(&font_);
  const ScreenImage on = composer.Compose(video_, true);
  EXPECT_EQ(on.At(x, y + 13), kYellow);
  EXPECT_EQ(on.At(x + 7, y + 14), kYellow);
  EXPECT_EQ(on.At(x, y + 12), kBlue);
  EXPECT_EQ(on.At(x, y + 15), kBlue);
  EXPECT_EQ(composer.Compose(video_, false).At(x, y + 13), kBlue);
  EXPECT_EQ(composer.Compose(video_, true).At(x, y + 13), kYellow);
  video_.ShowCursor(false);
  EXPECT_EQ(composer.Compose(video_, true).At(x, y + 13), kBlue);
}

// Whatever changes between frames (cells, pixels, the cursor, the page shown,
// the screen mode), the screen kept between frames is the screen drawn afresh.
TEST_F(ScreenPictureTest, TheScreenKeptBetweenFramesIsTheScreenDrawnAfresh) {
  ScreenComposer composer(&font_);
  std::mt19937 random(11);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 200; ++frame) {
    switch (below(8)) {
      case 0:
        video_.SetScreenMode(video_.Mode() == ScreenMode::Text ? ScreenMode::Graphics
                                                               : ScreenMode::Text);
        break;
      case 1:
        video_.ShowCursor(below(2) == 0);
        break;
      case 2:
        video_.Locate(1 + below(kTextRows), 1 + below(kTextColumns));
        break;
      case 3:
        video_.SetPages(below(2), below(2));
        break;
      default:
        if (video_.Mode() == ScreenMode::Graphics) {
          video_.SetPixel(below(kGraphicsWidth), below(kGraphicsHeight), below(4));
        } else {
          video_.SetColor(below(16), below(8));
          video_.Print(std::string(1 + below(5), below(2) ? 'A' : ' '));
        }
    }
    const bool cursor_on = below(2) == 0;
    const ScreenImage& kept = composer.Compose(video_, cursor_on);
    ScreenComposer fresh(&font_);
    ASSERT_EQ(kept.rgb, fresh.Compose(video_, cursor_on).rgb) << "frame " << frame;
  }
}

}  // namespace
}  // namespace platform
