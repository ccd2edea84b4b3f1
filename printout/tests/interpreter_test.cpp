#include "printout/interpreter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace printout {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kInch = kUnitsPerInch;

std::string Esc(std::string rest) {
  return "\x1b" + rest;
}
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int byte : bytes) out += static_cast<char>(byte);
  return out;
}

struct Place {
  std::size_t page;
  int x;
  int y;
  bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Place& place) {
  return out << "page " << place.page << " (" << place.x << ", " << place.y << ")";
}

// Where the character `code` was printed, the first time.
Place Where(const Printout& printed, char code) {
  for (std::size_t page = 0; page < printed.pages.size(); ++page) {
    for (const auto& character : printed.pages[page].characters) {
      if (character.code == static_cast<std::uint8_t>(code)) {
        return {page, character.x, character.y};
      }
    }
  }
  return {999, -1, -1};
}

struct SpacingCase {
  std::string name;
  std::string setup;
  int line_pitch;  // units between two lines
};

TEST(Interpreter, LineSpacingCommandsSetTheDistanceOfEachLineFeed) {
  const std::vector<SpacingCase> cases = {
      {"power-on sixth inch", "", kInch / 6},
      {"ESC 0 eighth inch", Esc("0"), kInch / 8},
      {"ESC 1 seven 72nds", Esc("1"), kInch * 7 / 72},
      {"ESC 2 sixth inch", Esc("A\x05") + Esc("2"), kInch / 6},
      {"ESC 3 n in 216ths", Esc("3\x14"), kInch * 20 / 216},
      {"ESC A n in 72nds", Esc("A\x08"), kInch * 8 / 72},
      {"ESC @ back to a sixth", Esc("A\x08") + Esc("@"), kInch / 6},
  };
  for (const auto& c : cases) {
    const Printout printed = Interpret(c.setup + "a\r\n\nb");
    EXPECT_EQ(Where(printed, 'b'), (Place{0, 0, 2 * c.line_pitch})) << c.name;
    EXPECT_THAT(printed.warnings, IsEmpty()) << c.name;
  }
  // ESC J feeds at once and leaves the carriage where it is.
  EXPECT_EQ(Where(Interpret("a" + Esc("J\x48") + "b"), 'b'),
            (Place{0, kCharacterWidth, kInch / 3}));
}

struct PageCase {
  std::string name;
  std::string stream;
  Place expected;  // of the character 'X'
  std::size_t pages;
};

TEST(Interpreter, PageLengthAndFormFeedDecideWhereAPageEnds) {
  const std::string sixty_six_lines(66, '\n');
  const std::vector<PageCase> cases = {
      {"the eleven inch form holds 66 lines",
       std::string(65, '\n') + "X",
       {0, 0, 65 * kInch / 6},
       1},
      {"the 67th line starts page two", "a" + sixty_six_lines + "X", {1, 0, 0}, 2},
      {"ESC C 0 n: n inches",
       Esc(Bytes({'C', 0, 2})) + "a" + std::string(12, '\n') + "X",
       {1, 0, 0},
       2},
      {"ESC C n: n lines of the spacing", Esc("A\x0c") + Esc("C\x03") + "a\n\n\nX", {1, 0, 0}, 2},
      {"a line past the end goes on by its overshoot",
       Esc(Bytes({'C', 0, 1})) + Esc("A\x28") + "a\n\nX",
       {1, 0, kInch * 80 / 72 - kInch},
       2},
      // Found by the fuzz target: a shorter form set below the top of a page
      // cut that page under what was already on it.
      {"ESC C below the top holds from the next page on",
       "a\n\n" + Esc(Bytes({'C', 0, 1})) + std::string(60, '\n') + "X",
       {0, 0, 62 * kInch / 6},
       1},
      {"form feed: top of the next page", "a\r  \fX", {1, 0, 0}, 2},
      {"blank pages between are kept", "a\f\fX", {2, 0, 0}, 3},
      {"ESC @ restores the eleven inch form",
       Esc(Bytes({'C', 0, 1})) + Esc("@") + "a" + std::string(7, '\n') + "X",
       {0, 0, 7 * kInch / 6},
       1},
  };
  for (const auto& c : cases) {
    const Printout printed = Interpret(c.stream);
    EXPECT_EQ(Where(printed, 'X'), c.expected) << c.name;
    EXPECT_EQ(printed.pages.size(), c.pages) << c.name;
    EXPECT_THAT(printed.warnings, IsEmpty()) << c.name;
  }
  EXPECT_EQ(Interpret(Esc(Bytes({'C', 0, 5})) + "a\f").pages.at(0).length, 5 * kInch);
}

TEST(Interpreter, ATrailingEmptyPageIsNotEmitted) {
  EXPECT_EQ(Interpret("a\f").pages.size(), 1u);
  EXPECT_EQ(Interpret("a\f" + Esc("@") + "\f\f\r\n").pages.size(), 1u);
  EXPECT_THAT(Interpret(Esc(Bytes({'C', 0, 11})) + "\r\n").pages, IsEmpty());
  EXPECT_THAT(Interpret("").pages, IsEmpty());
}

TEST(Interpreter, CarriageMovesOfText) {
  const Printout printed = Interpret("ab\rc\bd\te\r\n" + std::string(81, 'f') + "g");
  const auto& characters = printed.pages.at(0).characters;
  ASSERT_EQ(characters.size(), 87u);
  EXPECT_EQ(characters[2].x, 0);                    // c after CR
  EXPECT_EQ(characters[3].x, 0);                    // d backspaced onto c
  EXPECT_EQ(characters[4].x, 8 * kCharacterWidth);  // e at the tab stop
  // The 81st character no longer fits on the line: it starts the next one.
  EXPECT_EQ(characters[85].x, 0);
  EXPECT_EQ(characters[85].y, 2 * kInch / 6);
  EXPECT_EQ(characters[86].x, kCharacterWidth);
}

TEST(Interpreter, EmphasisUnderlineAndItalicMarkTheCharacters) {
  const Printout printed =
      Interpret(Esc("E") + "a" + Esc("F") + Esc("G") + "b" + Esc("H") + Esc("-1") + "c" +
                Esc(Bytes({'-', 0})) + Esc("4") + "d" + Esc("5") + "e");
  std::vector<int> styles;
  for (const auto& character : printed.pages.at(0).characters) styles.push_back(character.style);
  EXPECT_THAT(styles, ElementsAre(kBold, kBold, kUnderline, kItalic, 0));
}

struct DensityCase {
  std::string name;
  std::string introducer;  // the sequence up to the column count
  int dots_per_inch;
};

TEST(Interpreter, EachBitImageDensityPlacesItsColumns) {
  const std::vector<DensityCase> cases = {
      {"ESC K", Esc("K"), 60},
      {"ESC L", Esc("L"), 120},
      {"ESC Y", Esc("Y"), 120},
      {"ESC Z", Esc("Z"), 240},
      {"ESC * 0", Esc(Bytes({'*', 0})), 60},
      {"ESC * 1", Esc("*\x01"), 120},
      {"ESC * 3", Esc("*\x03"), 240},
      {"ESC * 4", Esc("*\x04"), 80},
      {"ESC * 5", Esc("*\x05"), 72},
      {"ESC * 6", Esc("*\x06"), 90},
  };
  const int half = kDotDiameter / 2;
  for (const auto& c : cases) {
    // Column 0: the top pin; column 2: the bottom pin; then a character.
    const Printout printed = Interpret(c.introducer + Bytes({3, 0, 0x80, 0x00, 0x01}) + "X");
    const int pitch = kInch / c.dots_per_inch;
    ASSERT_EQ(printed.pages.size(), 1u) << c.name;
    const auto& dots = printed.pages[0].dots;
    ASSERT_EQ(dots.size(), 2u) << c.name;
    EXPECT_EQ(dots[0].x, half) << c.name;
    EXPECT_EQ(dots[0].y, half) << c.name;
    EXPECT_EQ(dots[1].x, 2 * pitch + half) << c.name;
    EXPECT_EQ(dots[1].y, 7 * kPinPitch + half) << c.name;
    EXPECT_EQ(Where(printed, 'X'), (Place{0, 3 * pitch, 0})) << c.name;
    EXPECT_THAT(printed.warnings, IsEmpty()) << c.name;
  }
}

TEST(Interpreter, NinePinImagesTakeTheNinthPinFromTheSecondByte) {
  const Printout printed = Interpret(Esc(Bytes({'^', 0, 1, 0, 0x01, 0x80})));
  const auto& dots = printed.pages.at(0).dots;
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0].y, 7 * kPinPitch + kDotDiameter / 2);
  EXPECT_EQ(dots[1].y, 8 * kPinPitch + kDotDiameter / 2);
}

TEST(Interpreter, DotsPastTheRightMarginAreDroppedAndPinsPastTheFormEndGoOn) {
  // 500 columns at 60 per inch: the last 20 lie past the 8-inch line.
  EXPECT_EQ(
      Interpret(Esc(Bytes({'K', 0xF4, 1})) + std::string(500, '\x80')).pages.at(0).dots.size(),
      480u);
  // The bottom pin of a band started 1/72 inch above the form's end.
  const Printout printed = Interpret(Esc(Bytes({'C', 0, 1})) + Esc(Bytes({'3', 0})) +
                                     Esc(Bytes({'J', 213})) + Esc(Bytes({'K', 1, 0, 0x81})));
  ASSERT_EQ(printed.pages.size(), 2u);
  EXPECT_EQ(printed.pages[0].dots.size(), 1u);
  EXPECT_EQ(printed.pages[1].dots.at(0).y, 7 * kPinPitch + kDotDiameter / 2 - 3 * 10);
}

TEST(Interpreter, KnownSequencesAreSkippedByTheirLengthAndUnknownOnesWithAWarning) {
  const std::vector<std::string> known = {
      Esc("x\x01"),
      Esc("W\x01"),
      Esc("!\x08"),
      Esc("P"),
      Esc("M"),
      Esc(Bytes({'D', 8, 16, 0})),
      Esc(Bytes({'B', 5, 0})),
      Esc(Bytes({'(', 'U', 1, 0, 10})),
      Esc(Bytes({'&', 0, 'A', 'B'})) + std::string(24, 'z'),
      Esc(Bytes({'$', 10, 0})),
      Esc("\x0f"),
      Bytes({7, 14, 15, 18, 0, 127}),
  };
  for (const auto& sequence : known) {
    const Printout printed = Interpret(sequence + "Q");
    EXPECT_EQ(Where(printed, 'Q').page, 0u) << testing::PrintToString(sequence);
    EXPECT_EQ(printed.pages.at(0).characters.size(), 1u) << testing::PrintToString(sequence);
    EXPECT_THAT(printed.warnings, IsEmpty()) << testing::PrintToString(sequence);
  }
  const Printout unknown = Interpret("a" + Esc("~") + "Q");
  EXPECT_EQ(Where(unknown, 'Q'), (Place{0, kCharacterWidth, 0}));
  EXPECT_THAT(unknown.warnings, ElementsAre(HasSubstr("byte 1: unknown sequence ESC 0x7E")));
  const Printout wide = Interpret(Esc(Bytes({'*', 39, 2, 0})) + std::string(6, '\xff') + "Q");
  EXPECT_THAT(wide.pages.at(0).dots, IsEmpty());
  EXPECT_EQ(wide.pages.at(0).characters.size(), 1u);
  EXPECT_THAT(wide.warnings, ElementsAre(HasSubstr("24-pin")));
}

struct CutCase {
  std::string name;
  std::string stream;
  std::size_t dots;
  std::string warning;
};

TEST(Interpreter, ASequenceCutOffAtTheEndRendersWhatIsThereAndWarns) {
  const std::vector<CutCase> cases = {
      {"bit image short of its count", "a" + Esc(Bytes({'K', 10, 0, 0xff, 0x01})), 9,
       "byte 1: bit image of 10 columns cut off after 2"},
      {"bit image without its count", "a" + Esc("L\x05"), 0, "cut off before its column count"},
      // Found by the fuzz target: ESC * and ESC ^ cut off before their mode.
      {"ESC * without its mode", "a" + Esc("*"), 0, "cut off before its column count"},
      {"ESC ^ without its count", "a" + Esc("^\x01"), 0, "cut off before its column count"},
      {"nine-pin image half a column", "a" + Esc(Bytes({'^', 0, 2, 0, 0xff, 0x80, 0x01})), 9,
       "cut off after 1"},
      {"lone ESC", "a" + Esc(""), 0, "ends inside an ESC sequence"},
      {"ESC 3 without n", "a" + Esc("3"), 0, "ends inside"},
      {"ESC C 0 without n", "a" + Esc(Bytes({'C', 0})), 0, "ends inside"},
      {"tab stops without their NUL", "a" + Esc(Bytes({'D', 8, 16})), 0, "ends inside"},
  };
  for (const auto& c : cases) {
    const Printout printed = Interpret(c.stream);
    ASSERT_EQ(printed.pages.size(), 1u) << c.name;
    EXPECT_EQ(printed.pages[0].characters.size(), 1u) << c.name;
    EXPECT_EQ(printed.pages[0].dots.size(), c.dots) << c.name;
    EXPECT_THAT(printed.warnings, ElementsAre(HasSubstr(c.warning))) << c.name;
  }
}

TEST(Interpreter, BoundsCutAStreamShortWithOneWarning) {
  Bounds bounds;
  bounds.pages = 3;
  bounds.dots = 100;
  bounds.characters = 50;
  std::string pages;
  for (int page = 0; page < 10; ++page) pages += "a\f";
  Printout printed = Interpret(pages, bounds);
  EXPECT_EQ(printed.pages.size(), 3u);
  EXPECT_TRUE(printed.cut_short);
  EXPECT_THAT(printed.warnings, ElementsAre("stopped at the bound of 3 pages"));
  // As many pages as the bound, then the closing form feed: not cut short.
  EXPECT_FALSE(Interpret("a\fb\fc\f" + Esc("@"), bounds).cut_short);

  printed = Interpret(Esc(Bytes({'K', 200, 0})) + std::string(200, '\xff'), bounds);
  EXPECT_EQ(printed.pages.at(0).dots.size(), 100u);
  EXPECT_THAT(printed.warnings, ElementsAre("stopped at the bound of 100 dots"));

  printed = Interpret(std::string(400, 'x'), bounds);
  EXPECT_EQ(printed.pages.at(0).characters.size(), 50u);
  EXPECT_THAT(printed.warnings, ElementsAre("stopped at the bound of 50 characters"));
}

TEST(Interpreter, WarningsStopAtTheirLimitWithACountOfTheRest) {
  std::string stream;
  for (std::size_t i = 0; i < kMostWarnings + 7; ++i) stream += Esc("~");
  const Printout printed = Interpret(stream);
  ASSERT_EQ(printed.warnings.size(), kMostWarnings + 1);
  EXPECT_EQ(printed.warnings.back(), "... and 7 more warnings");
}

}  // namespace
}  // namespace printout
