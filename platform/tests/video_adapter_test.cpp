#include "platform/video/video_adapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/service_error.h"
#include "platform/video/font.h"

namespace platform {
namespace {

std::string RowText(const VideoAdapter& video, int page, int row) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) {
    text += static_cast<char>(
        video.Text(page)[static_cast<std::size_t>((row - 1) * kTextColumns + column)].character);
  }
  return text;
}

TEST(VideoAdapter, AFullLineThenALineEndDoesNotLeaveABlankLine) {
  VideoAdapter video;
  video.Print(std::string(80, 'x'));
  video.NewLine();
  video.Print("next");
  EXPECT_EQ(video.CursorRow(), 2);
  EXPECT_EQ(RowText(video, 0, 2).substr(0, 4), "next");
}

TEST(VideoAdapter, LongTextWrapsAtColumn80AndTheBottomScrolls) {
  VideoAdapter video;
  video.Locate(25, 75);
  video.Print("abcdefgh");
  EXPECT_EQ(RowText(video, 0, 24).substr(74), "abcdef");
  EXPECT_EQ(RowText(video, 0, 25).substr(0, 2), "gh");
  EXPECT_EQ(video.CursorRow(), 25);
  EXPECT_EQ(video.CursorColumn(), 3);
}

// A face whose glyph rows differ, so each cell's pixels show its character.
Font DistinctFace() {
  Font face{kCellHeight, std::vector<std::uint8_t>(256 * kCellHeight)};
  for (std::size_t i = 0; i < face.glyphs.size(); ++i)
    face.glyphs[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return face;
}

// Text goes to the screen in spans; a print must leave the same pages, cursor
// and wrap as printing its bytes one at a time.
TEST(VideoAdapter, APrintLeavesWhatItsBytesOneByOneWould) {
  struct Case {
    ScreenMode mode;
    int row, column;
    std::string text;
    std::string before = "";  // printed there first, in both
  };
  const std::vector<Case> cases = {
      {ScreenMode::Text, 3, 70, "to the end" + std::string(5, 'x') + "\r\nnext"},
      {ScreenMode::Text, 25, 1, std::string(80, 'a') + "b" + std::string(79, 'c') + "\a\rd"},
      {ScreenMode::Text, 1, 1, "12345678\n12345678\a12345678"},
      {ScreenMode::Graphics, 2, 50, "   1   3000  0.9155"},
      {ScreenMode::Graphics, 2, 50, "   2   3001  0.9158", "   1   3000  0.9155"},
      {ScreenMode::Graphics, 1, 1, std::string("abcdefgh\0jklmnopq", 17), "abcdefghijklmnopq"},
      {ScreenMode::Graphics, 1, 1, "abcdefgh\rabcdefgh\nabcdefgh", "xbcdefghxbcdefgh"},
      {ScreenMode::Graphics, 25, 75, "scrolls\nover\r"},
      {ScreenMode::Graphics, 1, 1, std::string(80, '\xDB')},
  };
  // A face whose every glyph row differs, so each cell's pixels show its character.
  Font face{kCellHeight, std::vector<std::uint8_t>(256 * kCellHeight)};
  for (std::size_t i = 0; i < face.glyphs.size(); ++i)
    face.glyphs[i] = static_cast<std::uint8_t>(i * 7);
  for (const auto& c : cases) {
    VideoAdapter whole(&face), bytes(&face);
    for (auto* video : {&whole, &bytes}) {
      video->SetScreenMode(c.mode);
      video->Locate(c.row, c.column);
      video->Print(c.before);
      video->Locate(c.row, c.column);
    }
    whole.Print(c.text);
    for (const char b : c.text) bytes.Print(std::string_view(&b, 1));
    whole.Print("+");
    bytes.Print("+");
    EXPECT_EQ(whole.CursorRow(), bytes.CursorRow()) << c.text;
    EXPECT_EQ(whole.CursorColumn(), bytes.CursorColumn()) << c.text;
    EXPECT_EQ(whole.Beeps(), bytes.Beeps()) << c.text;
    EXPECT_TRUE(whole.Text(0) == bytes.Text(0)) << c.text;
    EXPECT_TRUE(whole.Graphics(0).pixels == bytes.Graphics(0).pixels) << c.text;
    EXPECT_TRUE(whole.Graphics(0).characters == bytes.Graphics(0).characters) << c.text;
  }
}

TEST(VideoAdapter, PagesAreDrawnOnApartFromTheOneDisplayed) {
  VideoAdapter video;
  video.Print("base");
  video.CopyPage(0, 1);
  video.SetPages(1, 0);
  video.Locate(1, 1);
  video.Print("over");
  EXPECT_EQ(video.DisplayedText().substr(0, 5), "base\n");
  video.SetPages(1, 1);
  EXPECT_EQ(video.DisplayedText().substr(0, 5), "over\n");
  EXPECT_EQ(video.VideoState().page, 1);
  EXPECT_THROW(video.SetPages(8, 8), ServiceError);
}

// A text page reads as a mode set leaves it until it is written again,
// whatever it held before.
TEST(VideoAdapter, TextPagesReadAsTheModeSetLeftThemUntilWritten) {
  struct Case {
    const char* what;
    std::function<void(VideoAdapter&)> act;
    int page;
    std::string start;  // of the page's first row
    std::uint8_t attribute;
  };
  const Case cases[] = {
      {"written, then the mode set",
       [](VideoAdapter& v) { v.Print("old"), v.SetScreenMode(ScreenMode::Text); }, 0, "   ", 0x07},
      {"written again after the mode set",
       [](VideoAdapter& v) { v.Print("old"), v.SetScreenMode(ScreenMode::Text), v.Print("x"); }, 0,
       "x  ", 0x07},
      {"cleared in the mode's colours", [](VideoAdapter& v) { v.Print("old"), v.ClearScreen(); }, 0,
       "   ", 0x07},
      {"cleared in other colours",
       [](VideoAdapter& v) { v.Print("old"), v.SetColor(14, 1), v.ClearScreen(); }, 0, "   ", 0x1E},
      {"a page never written copied over a written one",
       [](VideoAdapter& v) { v.SetPages(1, 1), v.Print("old"), v.CopyPage(2, 1); }, 1, "   ", 0x07},
      {"a written page copied to one never written",
       [](VideoAdapter& v) { v.Print("new"), v.CopyPage(0, 3); }, 3, "new", 0x07},
      {"scrolled after the mode set",
       [](VideoAdapter& v) {
         v.Print("old"), v.SetScreenMode(ScreenMode::Text), v.Locate(25, 1), v.NewLine();
       },
       0, "   ", 0x07},
  };
  for (const auto& c : cases) {
    VideoAdapter video;
    c.act(video);
    EXPECT_EQ(RowText(video, c.page, 1).substr(0, 3), c.start) << c.what;
    EXPECT_EQ(video.Text(c.page)[0].attribute, c.attribute) << c.what;
    EXPECT_EQ(video.Text(c.page)[kTextColumns * kTextRows - 1].attribute, c.attribute) << c.what;
  }
}

TEST(VideoAdapter, ColoursAndCodePage437InTheDump) {
  VideoAdapter video;
  video.SetColor(14, 1);
  video.Print("\xC9\xCD\xBB");
  EXPECT_EQ(video.Text(0)[0].attribute, 0x1E);
  EXPECT_EQ(video.DisplayedText().substr(0, 10), "╔═╗\n");
}

TEST(VideoAdapter, GraphicsTextCellsShowBlankOnceDrawnOver) {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  EXPECT_EQ(video.VideoState().mode, 16);
  video.Locate(2, 1);
  video.Print("AB");
  video.SetPixel(9, 15, 3);  // inside the cell of the B
  EXPECT_EQ(video.DisplayedText().substr(0, 3), "\nA\n");
  EXPECT_THROW(video.CopyPage(0, 2), ServiceError);
}

// A character printed again where it stands is drawn whole again once
// something was drawn over it, and in the colour of the new print.
TEST(VideoAdapter, GraphicsTextPrintedAgainShowsWholeInItsNewColour) {
  const Font face = DistinctFace();
  struct Case {
    const char* what;
    int colour;
    bool draw_over;
  };
  for (const Case c : {Case{"drawn over", 3, true}, Case{"another colour", 2, false}}) {
    VideoAdapter again(&face), once(&face);
    for (auto* video : {&again, &once}) video->SetScreenMode(ScreenMode::Graphics);
    // Long enough to be compared eight cells at a time.
    const std::string text = "ABCDEFGHIJKLMNOPQ";
    again.SetColor(3, 0);
    again.Locate(1, 1);
    again.Print(text);
    if (c.draw_over) again.SetPixel(3 + 2 * kCellWidth, 5, 1);
    for (auto* video : {&again, &once}) {
      video->SetColor(c.colour, 0);
      video->Locate(1, 1);
      video->Print(text);
    }
    EXPECT_TRUE(again.Graphics(0).pixels == once.Graphics(0).pixels) << c.what;
  }
}

// A printed glyph and what is drawn over its cell, copied, cleared or
// scrolled keep the order they came in, however late the glyph's pixels are
// drawn: each case's cell is checked pixel by pixel.
TEST(VideoAdapter, GlyphsAndWhatIsDrawnOverThemKeepTheirOrder) {
  const Font face = DistinctFace();
  // The pixel of `character`'s glyph in `colour`, in the top left cell.
  const auto glyph_pixel = [&face](std::uint8_t character, int colour, int x, int y) {
    return (face.Row(character, y) & (0x80 >> x)) ? colour : 0;
  };
  struct Case {
    const char* what;
    void (*draw)(VideoAdapter&);
    int page;
    std::uint8_t character;                 // the glyph that should stand in the cell
    int (*pixel)(int x, int y, int glyph);  // the pixel, given the glyph's
  };
  const std::vector<Case> cases = {
      {"a pixel after the print", [](VideoAdapter& v) { v.Print("A"), v.SetPixel(3, 5, 1); }, 0,
       'A', [](int x, int y, int glyph) { return x == 3 && y == 5 ? 1 : glyph; }},
      {"a print after the pixel",
       [](VideoAdapter& v) { v.SetPixel(3, 5, 1), v.Locate(1, 1), v.Print("A"); }, 0, 'A',
       [](int, int, int glyph) { return glyph; }},
      {"a copy, then another print on the page copied",
       [](VideoAdapter& v) { v.Print("A"), v.CopyPage(0, 1), v.Locate(1, 1), v.Print("B"); }, 1,
       'A', [](int, int, int glyph) { return glyph; }},
      {"a cleared viewport over the left half",
       [](VideoAdapter& v) {
         v.Print("A"), v.SetViewport(0, 0, 3, 349, -1, -1), v.ClearViewport();
       },
       0, 'A', [](int x, int, int glyph) { return x <= 3 ? 0 : glyph; }},
      {"a cleared viewport over the whole cell",
       [](VideoAdapter& v) { v.Print("A"), v.SetViewport(0, 0, 7, 13, -1, -1), v.ClearViewport(); },
       0, 'A', [](int, int, int) { return 0; }},
      {"a viewport filled beside the cell",
       [](VideoAdapter& v) { v.Print("A"), v.SetViewport(8, 0, 639, 349, 2, -1); }, 0, 'A',
       [](int, int, int glyph) { return glyph; }},
      {"a viewport filled over the whole cell, then a print beside it",
       [](VideoAdapter& v) {
         v.Print("A"), v.SetViewport(0, 0, 15, 13, 2, -1), v.Locate(1, 3), v.Print("B");
       },
       0, 'A', [](int, int, int) { return 2; }},
      {"a scroll from the row below",
       [](VideoAdapter& v) { v.Locate(2, 1), v.Print("A"), v.Locate(25, 1), v.NewLine(); }, 0, 'A',
       [](int, int, int glyph) { return glyph; }},
      {"a scroll of the cell's own row off the top",
       [](VideoAdapter& v) { v.Print("A"), v.Locate(25, 1), v.NewLine(); }, 0, 'A',
       [](int, int, int) { return 0; }},
  };
  for (const Case& c : cases) {
    VideoAdapter video(&face);
    video.SetScreenMode(ScreenMode::Graphics);
    c.draw(video);
    const PackedPixels& pixels = video.Graphics(c.page).pixels;
    const int colour = 3;  // the graphics screen's default foreground
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x)
        ASSERT_EQ(pixels.At(x, y), c.pixel(x, y, glyph_pixel(c.character, colour, x, y)))
            << c.what << " at " << x << "," << y;
  }
}

// A blank page copied over one drawn on leaves nothing of the drawing: no
// pixel, character, pen text or glyph still to be drawn.
TEST(VideoAdapter, ABlankGraphicsPageCopiedOverADrawnOneLeavesItBlank) {
  const Font face = DistinctFace();
  VideoAdapter video(&face), fresh(&face);
  for (auto* v : {&video, &fresh}) v->SetScreenMode(ScreenMode::Graphics);
  video.SetPages(1, 0);
  video.Print("AB");
  video.SetPixel(100, 100, 2);
  video.DrawCharacters("R8", "C");
  video.CopyPage(0, 1);
  EXPECT_TRUE(video.Graphics(1).pixels == fresh.Graphics(1).pixels);
  EXPECT_TRUE(video.Graphics(1).characters == fresh.Graphics(1).characters);
  EXPECT_TRUE(video.Graphics(1).pen_texts.empty());
  // Drawn on again, the copy shows only what is drawn then.
  for (auto* v : {&video, &fresh}) {
    v->SetPages(1, 0);
    v->Locate(1, 1);
    v->Print("A");
  }
  EXPECT_TRUE(video.Graphics(1).pixels == fresh.Graphics(1).pixels);
}

// A line along a row or a column, over printed text and across the
// viewport's edges, leaves the pixels, characters and changed rows that
// setting its points one by one leaves.
TEST(VideoAdapter, StraightLinesLeaveWhatTheirPointsOneByOneWould) {
  const Font face = DistinctFace();
  struct Case {
    const char* what;
    int x1, y1, x2, y2;  // from the viewport's corner
  };
  const std::vector<Case> cases = {
      {"along a row", 3, 5, 40, 5},
      {"along a row, backwards", 40, 5, 3, 5},
      {"down a column", 9, 2, 9, 40},
      {"up a column past both edges", 9, 500, 9, -20},
      {"along a row past both edges", -30, 7, 700, 7},
      {"wholly outside", -5, -3, -1, -3},
      {"a single point", 12, 12, 12, 12},
  };
  for (const Case& c : cases) {
    VideoAdapter line(&face), points(&face);
    for (auto* video : {&line, &points}) {
      video->SetScreenMode(ScreenMode::Graphics);
      for (int row = 1; row <= 4; ++row) {
        video->Locate(row, 1);
        video->Print("The quick brown fox jumps over the lazy dog");
      }
      video->SetViewport(20, 10, 300, 200, -1, -1);
      video->TakeChangedRows();
    }
    line.DrawLine(c.x1, c.y1, c.x2, c.y2, 2);
    for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y)
      for (int x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x) points.SetPixel(x, y, 2);
    EXPECT_EQ(line.TakeChangedRows(), points.TakeChangedRows()) << c.what;
    EXPECT_TRUE(line.Graphics(0).pixels == points.Graphics(0).pixels) << c.what;
    EXPECT_TRUE(line.Graphics(0).characters == points.Graphics(0).characters) << c.what;
  }
}

TEST(VideoAdapter, WorldCoordinatesMapOntoTheViewportWithYUp) {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  video.SetViewport(100, 50, 199, 149, -1, -1);
  video.SetWorld(0, 0, 99, 99);
  video.SetPixel(0, 0, 2);
  video.SetPixel(99, 99, 1);
  video.SetPixel(500, 500, 3);  // outside the viewport: clipped
  EXPECT_EQ(video.PixelAt(100, 149), 2);
  EXPECT_EQ(video.PixelAt(199, 50), 1);
  video.DrawLine(0, 50, 99, 50, 3);
  EXPECT_EQ(video.PixelAt(150, 99), 3);
  video.ClearViewport();
  EXPECT_EQ(video.PixelAt(150, 99), 0);
}

TEST(VideoAdapter, PenCommandsDrawFromTheLastPoint) {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  video.SetPixel(10, 10, 3);
  video.Draw("C2 R4 D2 BL4 NU1");
  EXPECT_EQ(video.PixelAt(14, 10), 2);
  EXPECT_EQ(video.PixelAt(14, 12), 2);
  EXPECT_EQ(video.PixelAt(12, 12), 0);  // the blind move draws nothing
  EXPECT_EQ(video.PixelAt(10, 11), 2);
  video.Draw("M20,20");  // the colour of the earlier string's C stays
  EXPECT_EQ(video.PixelAt(20, 20), 2);
  EXPECT_THROW(video.Draw("Q"), ServiceError);
}

// A label drawn glyph by glyph is kept as one text where its first glyph
// started, for frontends that show text rather than pixels.
TEST(VideoAdapter, PenStringsThatDrawCharactersKeepTheirTextUntilCleared) {
  VideoAdapter video;
  video.SetScreenMode(ScreenMode::Graphics);
  video.SetViewport(9, 15, 631, 321, -1, -1);
  const auto texts = [&](int page) { return video.Graphics(page).pen_texts; };
  video.SetPixel(100, 200, 3);
  video.Draw("BL4");  // the ground cleared and the pen moved: no text
  video.DrawCharacters("C3 BR6", "1");
  video.DrawCharacters("BU1 BR3", ".");  // a pixel higher goes on the same text
  video.DrawCharacters("BR6", "5");
  ASSERT_EQ(texts(0).size(), 1u);
  EXPECT_EQ(texts(0)[0], (PenText{105, 215, 120, "1.5", 3})) << "in screen pixels";

  // Drawn again at the same start it replaces the old text; elsewhere it is another.
  video.SetPixel(100, 200, 3);
  video.Draw("BL4");
  video.DrawCharacters("BR6", "2");
  video.SetPixel(300, 100, 3);
  video.DrawCharacters("BR6", "3");
  ASSERT_EQ(texts(0).size(), 2u);
  EXPECT_EQ(texts(0)[0].text, "2");
  EXPECT_EQ(texts(0)[1].text, "3");

  video.CopyPage(0, 1);
  EXPECT_EQ(texts(1), texts(0));
  video.ClearViewport();
  EXPECT_TRUE(texts(0).empty());
  video.SetPages(1, 1);
  video.ClearScreen();
  EXPECT_TRUE(texts(1).empty());
}

}  // namespace
}  // namespace platform
