#include "platform/video/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/video/font_embed/psf_font.h"

namespace platform {
namespace {

// The faces built into the program are the system's, with code page 437's
// cent, yen and right guillemet in the graphics face.
TEST(Fonts, TheBuiltInFacesAreTheSystemFaces) {
  const auto graphics = LoadGraphicsFont();
  const auto text = LoadTextFont();
  ASSERT_TRUE(graphics && text);
  EXPECT_EQ(graphics->glyphs, ReadGraphicsFace(GDL_FONT_FOLDER)->glyphs);
  EXPECT_EQ(text->glyphs, ReadTextFace(GDL_FONT_FOLDER)->glyphs);
  const auto cp865 = LoadPsfFont(GDL_FONT_FOLDER "/cp865-8x14.psf.gz");
  ASSERT_TRUE(cp865);
  for (int code = 0; code < 256; ++code) {
    const bool patched = code == 0x9B || code == 0x9D || code == 0xAF;
    const auto at = static_cast<std::size_t>(code) * 14;
    const bool same =
        std::equal(&graphics->glyphs[at], &graphics->glyphs[at] + 14, &cp865->glyphs[at]);
    EXPECT_EQ(same, !patched) << code;
  }
}

TEST(Fonts, AFileThatIsNoFontIsRefused) {
  EXPECT_FALSE(LoadPsfFont("/dev/null"));
  EXPECT_FALSE(LoadPsfFont(GDL_FONT_FOLDER "/no-such-font.psf.gz"));
}

}  // namespace
}  // namespace platform
