#include "printout/interpreter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "printout/escp_commands.h"

namespace printout {

namespace {

constexpr int kUnitsPer216 = kUnitsPerInch / 216;
constexpr int kTabWidth = 8 * kCharacterWidth;
constexpr int kSixthInch = kUnitsPerInch / 6;
constexpr int kMostInches = 22;
// Shorter forms are refused, so the pins of a band that overhangs a form's
// end always land within the next form.
constexpr int kShortestPage = kUnitsPerInch / 2;

std::string Hex(int byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte / 16] + kDigits[byte % 16];
}

class NinePinPrinter {
 public:
  NinePinPrinter(const Bounds& bounds, Printout& out) : bounds_(bounds), out_(out) {}

  void Run(std::string_view stream) {
    for (std::size_t at = 0; at < stream.size();) {
      const Command command = ReadCommand(stream, at);
      if (!command.complete && command.op != Op::BitImage) {
        Warn(at, "the stream ends inside an ESC sequence");
        break;
      }
      if (!Do(command, stream, at)) break;
      at += command.length;
    }
    if (suppressed_ > 0) {
      out_.warnings.push_back("... and " + std::to_string(suppressed_) + " more warnings");
    }
  }

 private:
  // False when a bound stops the stream.
  bool Do(const Command& command, std::string_view stream, std::size_t at) {
    switch (command.op) {
      case Op::Character:
        if (x_ + kCharacterWidth > kLineWidth && !LineFeed()) return false;
        return AddCharacter(static_cast<std::uint8_t>(command.parameter));
      case Op::CarriageReturn:
        x_ = 0;
        return true;
      case Op::LineFeed:
        return LineFeed();
      case Op::FormFeed:
        x_ = 0;
        y_ = 0;
        return NextPage();
      case Op::Backspace:
        x_ = std::max(0, x_ - kCharacterWidth);
        return true;
      case Op::Tab:
        x_ = std::min(kLineWidth, (x_ / kTabWidth + 1) * kTabWidth);
        return true;
      case Op::Reset:
        spacing_ = kSixthInch;
        SetPageLength(kDefaultPageLength);
        bold_ = double_strike_ = underline_ = italic_ = false;
        return true;
      case Op::LineSpacing:
        spacing_ = command.parameter * kUnitsPer216;
        return true;
      case Op::Advance:
        return MoveDown(command.parameter * kUnitsPer216);
      case Op::PageLengthLines:
        if (command.parameter * spacing_ < kShortestPage) {
          Warn(at, "ESC C " + std::to_string(command.parameter) +
                       ": a page shorter than half an inch ignored");
        } else {
          SetPageLength(command.parameter * spacing_);
        }
        return true;
      case Op::PageLengthInches:
        if (command.parameter < 1 || command.parameter > kMostInches) {
          Warn(at, "ESC C 0 " + std::to_string(command.parameter) + ": no such page length");
        } else {
          SetPageLength(command.parameter * kUnitsPerInch);
        }
        return true;
      case Op::Bold:
        bold_ = command.parameter != 0;
        return true;
      case Op::DoubleStrike:
        double_strike_ = command.parameter != 0;
        return true;
      case Op::Italic:
        italic_ = command.parameter != 0;
        return true;
      case Op::Underline:
        underline_ = command.parameter != 0;
        return true;
      case Op::AbsolutePosition:
        if (command.parameter * (kUnitsPerInch / 60) < kLineWidth) {
          x_ = command.parameter * (kUnitsPerInch / 60);
        }
        return true;
      case Op::RelativePosition: {
        const int x = x_ + command.parameter * (kUnitsPerInch / 120);
        if (x >= 0 && x < kLineWidth) x_ = x;
        return true;
      }
      case Op::BitImage:
        return BitImage(command, stream, at);
      case Op::Unknown:
        if (command.columns > 0) {
          Warn(at, "bit image of unknown mode " + std::to_string(command.parameter) + " skipped");
        } else if (command.length >= 2) {
          Warn(at, "unknown sequence ESC " + Hex(static_cast<std::uint8_t>(stream[at + 1])) +
                       " skipped");
        }
        return true;
      case Op::Ignored:
      case Op::Skipped:
        return true;
    }
    return true;
  }

  bool BitImage(const Command& command, std::string_view stream, std::size_t at) {
    if (command.data_at == 0 || command.bytes_per_column == 0) {
      Warn(at, "bit image cut off before its column count");
      return true;
    }
    const std::size_t per_column = static_cast<std::size_t>(command.bytes_per_column);
    const std::size_t there = (stream.size() - command.data_at) / per_column;
    const int columns =
        static_cast<int>(std::min<std::size_t>(there, static_cast<std::size_t>(command.columns)));
    if (!command.complete) {
      Warn(at, "bit image of " + std::to_string(command.columns) + " columns cut off after " +
                   std::to_string(columns));
    }
    if (command.dots_per_inch == 0) {
      Warn(at, "24-pin bit image skipped");
      return true;
    }
    const int pitch = kUnitsPerInch / command.dots_per_inch;
    for (int column = 0; column < columns; ++column) {
      const int x = x_ + column * pitch;
      if (x >= kLineWidth) break;  // past the right margin the head drops the dots
      const std::size_t first = command.data_at + static_cast<std::size_t>(column) * per_column;
      // The top pin is the most significant bit; ESC ^ has a ninth pin in
      // the top bit of the column's second byte.
      int pins = static_cast<std::uint8_t>(stream[first]) << 1;
      if (per_column == 2) pins |= static_cast<std::uint8_t>(stream[first + 1]) >> 7;
      for (int pin = 0; pin < 9; ++pin) {
        if ((pins & (0x100 >> pin)) != 0 &&
            !AddDot(x + kDotDiameter / 2, y_ + pin * kPinPitch + kDotDiameter / 2)) {
          return false;
        }
      }
    }
    x_ += columns * pitch;
    return true;
  }

  bool LineFeed() {
    x_ = 0;
    return MoveDown(spacing_);
  }

  bool MoveDown(int distance) {
    y_ += distance;
    while (y_ >= current_length_) {
      y_ -= current_length_;
      if (!NextPage()) return false;
    }
    return true;
  }

  // One more page than the bound may be started: the empty one a closing
  // form feed leaves, which is never emitted.
  bool NextPage() {
    ++page_;
    if (page_ > bounds_.pages) return CutShort(std::to_string(bounds_.pages) + " pages");
    current_length_ = page_length_;
    if (page_ < out_.pages.size()) out_.pages[page_].length = current_length_;
    return true;
  }

  // A new form length holds from the next page on, or from this one while
  // the head is still at its top.
  void SetPageLength(int length) {
    page_length_ = length;
    if (y_ != 0) return;
    current_length_ = length;
    if (page_ < out_.pages.size()) out_.pages[page_].length = length;
  }

  // The page `index`, with the blank pages before it; null past the bound.
  // Pages come into being only when something is printed on them, so the
  // blank ones a closing form feed leaves are never emitted.
  Page* PageAt(std::size_t index) {
    if (index >= bounds_.pages) {
      CutShort(std::to_string(bounds_.pages) + " pages");
      return nullptr;
    }
    while (out_.pages.size() <= index) {
      out_.pages.emplace_back();
      out_.pages.back().length = out_.pages.size() - 1 == page_ ? current_length_ : page_length_;
    }
    return &out_.pages[index];
  }

  bool AddCharacter(std::uint8_t code) {
    if (++characters_ > bounds_.characters) {
      return CutShort(std::to_string(bounds_.characters) + " characters");
    }
    Page* page = PageAt(page_);
    if (!page) return false;
    std::uint8_t style = 0;
    if (bold_ || double_strike_) style |= kBold;
    if (underline_) style |= kUnderline;
    if (italic_) style |= kItalic;
    page->characters.push_back({x_, y_, code, style});
    x_ += kCharacterWidth;
    return true;
  }

  // Pins below the form's end print at the top of the next form.
  bool AddDot(int x, int y) {
    if (++dots_ > bounds_.dots) return CutShort(std::to_string(bounds_.dots) + " dots");
    std::size_t index = page_;
    if (y >= current_length_) {
      y -= current_length_;
      ++index;
    }
    Page* page = PageAt(index);
    if (!page) return false;
    page->dots.push_back({x, y});
    return true;
  }

  bool CutShort(const std::string& bound) {
    if (!out_.cut_short) out_.warnings.push_back("stopped at the bound of " + bound);
    out_.cut_short = true;
    return false;
  }

  void Warn(std::size_t at, const std::string& text) {
    if (out_.warnings.size() >= kMostWarnings) {
      ++suppressed_;
      return;
    }
    out_.warnings.push_back("byte " + std::to_string(at) + ": " + text);
  }

  const Bounds& bounds_;
  Printout& out_;
  std::size_t page_ = 0;
  std::size_t characters_ = 0;
  std::size_t dots_ = 0;
  std::size_t suppressed_ = 0;
  int x_ = 0;  // from the left margin
  int y_ = 0;  // from the top of the form
  int spacing_ = kSixthInch;
  int page_length_ = kDefaultPageLength;     // the setting
  int current_length_ = kDefaultPageLength;  // of the page the head is on
  bool bold_ = false;
  bool double_strike_ = false;
  bool underline_ = false;
  bool italic_ = false;
};

}  // namespace

Printout Interpret(std::string_view stream, const Bounds& bounds) {
  Printout out;
  NinePinPrinter(bounds, out).Run(stream);
  return out;
}

bool PrintsAnything(std::string_view stream) {
  return !Interpret(stream).pages.empty();
}

}  // namespace printout
