// What a printer put on paper: characters and dots at their positions on
// each page, in units of 1/2160 inch (a multiple of every pitch the printer
// moves by: 1/216 and 1/72 inch down, 1/60 to 1/240 inch across).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace printout {

inline constexpr int kUnitsPerInch = 2160;
// US letter, with the print head's left margin a quarter inch in.
inline constexpr int kPaperWidth = kUnitsPerInch * 17 / 2;
inline constexpr int kDefaultPageLength = kUnitsPerInch * 11;
inline constexpr int kLeftMargin = kUnitsPerInch / 4;
// 80 columns at 10 characters per inch.
inline constexpr int kCharacterWidth = kUnitsPerInch / 10;
inline constexpr int kLineWidth = 80 * kCharacterWidth;
// The pins are 1/72 inch apart, and a dot is as wide as that.
inline constexpr int kPinPitch = kUnitsPerInch / 72;
inline constexpr int kDotDiameter = kPinPitch;

enum Style : std::uint8_t { kBold = 1, kUnderline = 2, kItalic = 4 };

// One character cell: its top left corner, from the left margin and the top
// of the form.
struct PrintedCharacter {
  int x = 0;
  int y = 0;
  std::uint8_t code = 0;  // code page 437
  std::uint8_t style = 0;
};

// The centre of one dot.
struct Dot {
  int x = 0;
  int y = 0;
};

struct Page {
  int length = kDefaultPageLength;  // the form length the page was printed with
  std::vector<PrintedCharacter> characters;
  std::vector<Dot> dots;

  bool Empty() const { return characters.empty() && dots.empty(); }
};

// How much one stream may put on paper, so that a damaged stream cannot run
// away with the time or the memory.
struct Bounds {
  std::size_t pages = 500;
  std::size_t dots = 2'000'000;
  std::size_t characters = 1'000'000;
};

struct Printout {
  std::vector<Page> pages;
  std::vector<std::string> warnings;  // at most kMostWarnings, then a count of the rest
  bool cut_short = false;             // a bound stopped the interpretation
};

inline constexpr std::size_t kMostWarnings = 50;

}  // namespace printout
