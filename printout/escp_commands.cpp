#include "printout/escp_commands.h"

#include <array>
#include <cstdint>

namespace printout {

namespace {

constexpr char Esc = 27;
constexpr int Nul = 0;

// Fixed parameter counts of the ESC sequences that need no special reading;
// -1 where the byte starts no sequence of fixed length.
constexpr std::array<signed char, 128> FixedParameters() {
  std::array<signed char, 128> counts{};
  for (auto& count : counts) count = -1;
  for (char code : std::string_view("@01245678<=>#EFGHMPgOT\x0e\x0f")) counts[code] = 0;
  for (char code : std::string_view("3AJjNQlW-SpxktRUsmI a%/iwqr!\x19")) counts[code] = 1;
  for (char code : std::string_view("$\\?ef")) counts[code] = 2;
  counts[':'] = 3;
  return counts;
}
constexpr auto kFixedParameters = FixedParameters();

int Byte(std::string_view stream, std::size_t at) {
  return static_cast<std::uint8_t>(stream[at]);
}

// A command of `length` bytes, or what is left of it at the stream's end.
Command Sized(Op op, std::size_t at, std::size_t length, std::string_view stream) {
  Command command;
  command.op = op;
  command.length = length;
  if (at + length > stream.size()) {
    command.length = stream.size() - at;
    command.complete = false;
  }
  return command;
}

// ESC D, ESC B and ESC b: tab stops up to a NUL, and no more stops than the
// printer keeps, so a damaged list does not swallow the rest of the stream.
Command UntilNul(std::size_t at, std::size_t first_stop, std::size_t most_stops,
                 std::string_view stream) {
  const std::size_t end = at + first_stop + most_stops + 1;
  for (std::size_t i = at + first_stop; i < stream.size() && i < end; ++i) {
    if (Byte(stream, i) == Nul) return Sized(Op::Skipped, at, i + 1 - at, stream);
  }
  return Sized(Op::Skipped, at, end - at, stream);
}

// Dots per inch across of ESC * m, and bytes per column: 24-pin modes take
// three bytes a column that a 9-pin head cannot print.
void ImageMode(int mode, Command& command) {
  constexpr int kEightPin[] = {60, 120, 120, 240, 80, 72, 90, 144};
  if (mode >= 0 && mode < 8) {
    command.dots_per_inch = kEightPin[mode];
    command.bytes_per_column = 1;
  } else if (mode == 32 || mode == 33 || (mode >= 38 && mode <= 40)) {
    command.bytes_per_column = 3;
  } else {
    command.op = Op::Unknown;
    command.bytes_per_column = 1;
  }
}

// A bit image whose count, low byte first, is at `count_at`.
Command Image(std::size_t at, std::size_t count_at, Command command, std::string_view stream) {
  if (count_at + 2 > stream.size()) {
    command.length = stream.size() - at;
    command.complete = false;
    return command;
  }
  command.columns = Byte(stream, count_at) + 256 * Byte(stream, count_at + 1);
  command.data_at = count_at + 2;
  const std::size_t per_column = static_cast<std::size_t>(command.bytes_per_column);
  const Command sized =
      Sized(command.op, at, command.data_at - at + per_column * command.columns, stream);
  command.length = sized.length;
  command.complete = sized.complete;
  return command;
}

Command Escape(std::string_view stream, std::size_t at) {
  if (at + 1 >= stream.size()) return Sized(Op::Skipped, at, 2, stream);
  const int code = Byte(stream, at + 1);
  const auto parameter = [&](std::size_t n) {
    return at + 1 + n < stream.size() ? Byte(stream, at + 1 + n) : 0;
  };
  Command command;
  switch (code) {
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': {
      command.op = Op::BitImage;
      ImageMode(code == 'K' ? 0 : code == 'L' ? 1 : code == 'Y' ? 2 : 3, command);
      return Image(at, at + 2, command, stream);
    }
    case '*':
    case '^': {
      if (at + 2 >= stream.size()) return Sized(Op::BitImage, at, 5, stream);
      command.op = Op::BitImage;
      command.parameter = parameter(1);
      ImageMode(command.parameter, command);
      // ESC ^ sends pins 1 to 8, then pin 9 in the top bit of a second byte.
      if (code == '^') command.bytes_per_column = 2;
      return Image(at, at + 3, command, stream);
    }
    case 'C': {
      if (at + 2 >= stream.size()) return Sized(Op::PageLengthLines, at, 3, stream);
      if (parameter(1) != 0) {
        command = Sized(Op::PageLengthLines, at, 3, stream);
        command.parameter = parameter(1);
        return command;
      }
      command = Sized(Op::PageLengthInches, at, 4, stream);
      command.parameter = parameter(2);
      return command;
    }
    case 'D':
      return UntilNul(at, 2, 32, stream);
    case 'B':
      return UntilNul(at, 2, 16, stream);
    case 'b':
      return UntilNul(at, 3, 16, stream);
    case '&': {
      // User-defined characters: NUL, first and last code, 12 bytes each.
      if (at + 4 >= stream.size()) return Sized(Op::Skipped, at, 5, stream);
      const int first = parameter(2);
      const int last = parameter(3);
      const std::size_t count = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
      return Sized(Op::Skipped, at, 5 + 12 * count, stream);
    }
    case '(': {
      // ESC ( c nL nH and n bytes of parameters.
      if (at + 4 >= stream.size()) return Sized(Op::Skipped, at, 5, stream);
      return Sized(Op::Skipped, at, 5 + static_cast<std::size_t>(parameter(2) + 256 * parameter(3)),
                   stream);
    }
    default:
      break;
  }
  const int count = code < 128 ? kFixedParameters[static_cast<std::size_t>(code)] : -1;
  if (count < 0) return Sized(Op::Unknown, at, 2, stream);
  command = Sized(Op::Skipped, at, 2 + static_cast<std::size_t>(count), stream);
  const int n = parameter(1);
  const bool on = n == 1 || n == '1';
  switch (code) {
    case '@':
      command.op = Op::Reset;
      break;
    case '0':
      command.op = Op::LineSpacing;
      command.parameter = 27;
      break;
    case '1':
      command.op = Op::LineSpacing;
      command.parameter = 21;
      break;
    case '2':
      command.op = Op::LineSpacing;
      command.parameter = 36;
      break;
    case '3':
      command.op = Op::LineSpacing;
      command.parameter = n;
      break;
    case 'A':
      command.op = Op::LineSpacing;
      command.parameter = 3 * n;
      break;
    case 'J':
      command.op = Op::Advance;
      command.parameter = n;
      break;
    case 'E':
    case 'F':
      command.op = Op::Bold;
      command.parameter = code == 'E';
      break;
    case 'G':
    case 'H':
      command.op = Op::DoubleStrike;
      command.parameter = code == 'G';
      break;
    case '4':
    case '5':
      command.op = Op::Italic;
      command.parameter = code == '4';
      break;
    case '-':
      command.op = Op::Underline;
      command.parameter = on;
      break;
    case '$':
      command.op = Op::AbsolutePosition;
      command.parameter = n + 256 * parameter(2);
      break;
    case '\\': {
      command.op = Op::RelativePosition;
      const int raw = n + 256 * parameter(2);
      command.parameter = raw >= 32768 ? raw - 65536 : raw;
      break;
    }
    default:
      break;
  }
  return command;
}

}  // namespace

Command ReadCommand(std::string_view stream, std::size_t at) {
  Command command;
  const int byte = Byte(stream, at);
  switch (byte) {
    case Esc:
      return Escape(stream, at);
    case '\r':
      command.op = Op::CarriageReturn;
      return command;
    case '\n':
    case '\v':
      command.op = Op::LineFeed;
      return command;
    case '\f':
      command.op = Op::FormFeed;
      return command;
    case '\b':
      command.op = Op::Backspace;
      return command;
    case '\t':
      command.op = Op::Tab;
      return command;
    default:
      break;
  }
  if (byte < 32 || byte == 127) {
    command.op = Op::Ignored;
    return command;
  }
  command.op = Op::Character;
  command.parameter = byte;
  return command;
}

}  // namespace printout
