#include "printout/renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/test_files.h"
#include "printout/interpreter.h"
#include "printout/tests/png_pixels.h"

namespace printout {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class RendererTest : public ::testing::Test {
 protected:
  // The PDF's text as pdftotext -layout takes it back.
  std::string TextOf(const fs::path& pdf) const {
    const fs::path text = folder_ / "text.txt";
    const std::string command = "pdftotext -layout " + pdf.string() + " " + text.string();
    if (std::system(command.c_str()) != 0) return "pdftotext failed";
    std::ifstream in(text);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  const platform::testing::TemporaryFolder temporary_{"gdl-printout"};
  const fs::path folder_ = temporary_.path();
};

TEST_F(RendererTest, TextIsRealTextInCodePage437) {
  // alpha, the double box line, the cent sign and the phi of the plot labels.
  const Printout printed = Interpret("Lab Number AB123\r\nPhi \xe0\xcd\xcd \x9b 2.5\xed\r\n");
  const fs::path pdf = folder_ / "text.pdf";
  ASSERT_EQ(WritePdf(printed, pdf), "");
  const std::string text = TextOf(pdf);
  EXPECT_THAT(text, HasSubstr("Lab Number AB123"));
  EXPECT_THAT(text, HasSubstr("Phi α══ ¢ 2.5φ"));
}

TEST_F(RendererTest, EveryPageHasItsFormLength) {
  const Printout printed = Interpret(
      "a\f\x1b"
      "C" +
      std::string(1, '\0') + "\x06" + "b");
  const fs::path pdf = folder_ / "pages.pdf";
  ASSERT_EQ(WritePdf(printed, pdf), "");
  const fs::path info = folder_ / "info.txt";
  ASSERT_EQ(std::system(("pdfinfo -l 2 " + pdf.string() + " > " + info.string()).c_str()), 0);
  std::ifstream in(info);
  std::ostringstream out;
  out << in.rdbuf();
  EXPECT_THAT(out.str(), HasSubstr("Page    1 size:  612 x 792 pts (letter)"));
  EXPECT_THAT(out.str(), HasSubstr("Page    2 size:  612 x 432 pts"));
}

// Four columns of eight pins, 1/72 inch apart: ESC L puts one every 1/120
// inch (the dots overlap), ESC K one every 1/60 inch (they stand apart).
std::string DotColumns(char density) {
  return {'\x1b', density, 4, 0, '\x81', 0, '\x18', '\xff'};
}
constexpr int kDotsDpi = 300;

// Each pin of the four columns is inked where the bits say, and nowhere else.
void ExpectTheDotColumns(const testing::PngPixels& pixels, int columns_per_inch) {
  ASSERT_TRUE(pixels.Loaded());
  EXPECT_EQ(pixels.Width(), 8 * kDotsDpi + kDotsDpi / 2);
  EXPECT_EQ(pixels.Height(), 11 * kDotsDpi);
  const auto inked = [&](int column, int pin) {
    const double x =
        (kLeftMargin + column * (kUnitsPerInch / columns_per_inch) + kDotDiameter / 2.0) *
        kDotsDpi / kUnitsPerInch;
    const double y = (pin * kPinPitch + kDotDiameter / 2.0) * kDotsDpi / kUnitsPerInch;
    return pixels.Inked(static_cast<int>(x), static_cast<int>(y));
  };
  const int columns[] = {0x81, 0x00, 0x18, 0xff};
  for (int column = 0; column < 4; ++column) {
    for (int pin = 0; pin < 8; ++pin) {
      EXPECT_EQ(inked(column, pin), (columns[column] & (0x80 >> pin)) != 0)
          << "column " << column << " pin " << pin;
    }
  }
}

TEST_F(RendererTest, DotsAreInkedAtTheirPlacesInThePng) {
  const Printout printed = Interpret(DotColumns('L'));
  const fs::path png = folder_ / "page.png";
  ASSERT_EQ(WritePng(printed.pages.at(0), png, kDotsDpi), "");
  ExpectTheDotColumns(testing::PngPixels(png.string()), 120);
}

// The PDF's dots as a reader draws them (poppler), and no text for them.
TEST_F(RendererTest, DotsAreInkedAtTheirPlacesInThePdfAndAreNoText) {
  const Printout printed = Interpret(DotColumns('K'));
  const fs::path pdf = folder_ / "dots.pdf";
  ASSERT_EQ(WritePdf(printed, pdf), "");
  const fs::path picture = folder_ / "dots";
  const std::string command = "pdftoppm -r " + std::to_string(kDotsDpi) + " -png -singlefile " +
                              pdf.string() + " " + picture.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  ExpectTheDotColumns(testing::PngPixels(picture.string() + ".png"), 60);
  EXPECT_THAT(TextOf(pdf), ::testing::MatchesRegex("[[:space:]]*"));
}

TEST_F(RendererTest, AnOutputThatCannotBeWrittenGivesTheReasonAndLeavesNothing) {
  const Printout printed = Interpret("a");
  EXPECT_EQ(WritePdf(printed, folder_ / "missing" / "out.pdf"), "No such file or directory");
  EXPECT_EQ(WritePng(printed.pages.at(0), folder_ / "missing" / "out.png", 150),
            "No such file or directory");
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace printout
