// The control codes and ESC sequences of a 9-pin ESC/P printer: what each one
// is and how many bytes it takes, so a stream can be walked command by
// command without rendering it.
#pragma once

#include <cstddef>
#include <string_view>

namespace printout {

enum class Op {
  Character,  // a printable byte: `parameter` is its code
  CarriageReturn,
  LineFeed,  // LF, and VT with no vertical tabs set
  FormFeed,
  Backspace,
  Tab,
  Ignored,           // a control code with nothing to draw (BEL, NUL, SO, SI, DC2, ...)
  Reset,             // ESC @
  LineSpacing,       // ESC 0/1/2/3/A: `parameter` in 1/216 inch
  Advance,           // ESC J n: feed n/216 inch at once
  PageLengthLines,   // ESC C n
  PageLengthInches,  // ESC C 0 n
  Bold,              // ESC E (on) / ESC F (off): `parameter` 1 or 0
  DoubleStrike,      // ESC G / ESC H
  Italic,            // ESC 4 / ESC 5
  Underline,         // ESC - n
  AbsolutePosition,  // ESC $ nL nH: n/60 inch from the left margin
  RelativePosition,  // ESC \ nL nH: signed n/120 inch
  BitImage,          // ESC K/L/Y/Z, ESC * m, ESC ^ m: see the image fields
  Skipped,           // a known sequence with nothing to draw here
  Unknown,           // ESC and a byte that starts no known sequence: two bytes skipped
};

struct Command {
  Op op = Op::Character;
  std::size_t length = 1;  // bytes taken; when incomplete, the bytes that are there
  bool complete = true;    // false when the stream ends inside the command
  int parameter = 0;
  // Bit images: columns announced, dots per inch across, bytes per column
  // (1 for 8 pins, 2 for ESC ^'s 9 pins, 0 for a mode this printer lacks),
  // and where the column bytes start.
  int columns = 0;
  int dots_per_inch = 0;
  int bytes_per_column = 0;
  std::size_t data_at = 0;
};

// The command that starts at `at` (at < stream.size()).
Command ReadCommand(std::string_view stream, std::size_t at);

}  // namespace printout
