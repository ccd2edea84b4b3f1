#include "shared_data/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "shared_data/rounded_decimal.h"

namespace gdl {

long RoundHalfEven(Extended value) {
  // The default rounding mode rounds halves to the even neighbour.
  return std::lrint(static_cast<double>(std::nearbyint(value)));
}

Integer RoundToInteger(Extended value) {
  const Extended rounded = std::nearbyint(value);
  if (rounded >= std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  if (rounded <= std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  return static_cast<Integer>(rounded);
}

Extended IntegerPart(Extended value) {
  return std::floor(value);
}

namespace {

constexpr int kSingleDigits = 7;

// The shortest digit string (at most seven digits) that reads back as the
// same single, with its decimal exponent. The shortest form of to_chars is
// also the single rounded to that many digits, the fewest that read back;
// past seven digits, the single is rounded to seven.
void ShortestDigits(Single magnitude, std::string& digits, int& exponent) {
  char text[32];
  const auto scientific = [&](auto... precision) {
    return std::string_view(text, std::to_chars(text, std::end(text), magnitude,
                                                std::chars_format::scientific, precision...)
                                      .ptr);
  };
  std::string_view form = scientific();
  std::size_t e = form.find('e');
  if (e > kSingleDigits + 1) {  // more digits than seven, and the point
    form = scientific(kSingleDigits - 1);
    e = form.find('e');
  }
  digits.clear();
  for (const char c : form.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string_view exponent_text = form.substr(e + (form[e + 1] == '+' ? 2 : 1));
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
}

}  // namespace

std::string FreeFormatNoBlank(Single value) {
  if (value == 0 || std::isnan(value)) return " 0";
  // A single never overflows in the program's own sums; should one, it
  // shows as the largest single rather than as text a reader cannot take.
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<Single>::max(), value);
  std::string out = value < 0 ? "-" : " ";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  const int count = static_cast<int>(digits.size());
  if (exponent >= 0 && exponent < kSingleDigits) {
    if (count <= exponent + 1) {
      out += digits + std::string(exponent + 1 - count, '0');
    } else {
      out += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return out;
  }
  if (exponent < 0 && (-exponent - 1) + count <= kSingleDigits) {
    out += '.';
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  out += digits.substr(0, 1);
  if (count > 1) {
    out += '.';
    out.append(digits, 1);
  }
  // A single's exponent has two digits, from -45 to +38.
  const int exponent_digits = std::abs(exponent);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  out += static_cast<char>('0' + exponent_digits / 10);
  out += static_cast<char>('0' + exponent_digits % 10);
  return out;
}

std::string FreeFormatNoBlank(Integer value) {
  const int wide = value;
  std::string out = wide < 0 ? "-" : " ";
  return out += std::to_string(std::abs(wide));
}

std::string FreeFormat(Single value) {
  return FreeFormatNoBlank(value) + " ";
}
std::string FreeFormat(Integer value) {
  char text[kMostIntegerFreeFormat];
  return std::string(text, WriteFreeFormat(text, value));
}
char* WriteFreeFormat(char* at, Integer value) {
  const int wide = value;
  *at = wide < 0 ? '-' : ' ';
  char* const end = std::to_chars(at + 1, at + kMostIntegerFreeFormat - 1, std::abs(wide)).ptr;
  *end = ' ';
  return end + 1;
}
std::string FreeFormat(int value) {
  std::string out = value < 0 ? "-" : " ";
  out += std::to_string(std::abs(value));
  return out += ' ';
}

namespace {

struct Field {
  bool plus = false;
  int integer_digits = 0;
  bool point = false;
  int decimal_digits = 0;
};

// The room a field's text takes at most when its digits come from
// ScaledDecimal: the padding or "%", the sign, the digits.
std::size_t FastFieldRoom(const Field& field) {
  return static_cast<std::size_t>(field.integer_digits) + 2 + kScaledDecimalRoom;
}

// Text printed as it is; blanks are already in place in a BlankText.
struct Literal {
  std::string text;
  bool blank = true;

  void Add(char c) {
    text += c;
    blank = blank && c == ' ';
  }
};

// A field and the literal text before it.
struct Segment {
  Literal literal;
  Field field;
};

struct Picture {
  std::string text;
  std::vector<Segment> segments;  // none when the picture has no fields
  Literal tail;                   // after the last field
  std::size_t pass_room = 0;      // of one pass through the picture, fast fields only
};

Picture ParsePicture(std::string_view picture) {
  Picture parsed;
  parsed.text = picture;
  Literal literal;
  std::size_t i = 0;
  const auto digit_at = [&](std::size_t at) { return at < picture.size() && picture[at] == '#'; };
  while (i < picture.size()) {
    const char c = picture[i];
    const bool starts_field =
        c == '#' || (c == '.' && digit_at(i + 1)) ||
        (c == '+' &&
         (digit_at(i + 1) || (i + 2 < picture.size() && picture[i + 1] == '.' && digit_at(i + 2))));
    if (c == '_' && i + 1 < picture.size()) {
      literal.Add(picture[i + 1]);
      i += 2;
      continue;
    }
    if (!starts_field) {
      literal.Add(c);
      ++i;
      continue;
    }
    Field field;
    if (c == '+') {
      field.plus = true;
      ++i;
    }
    while (digit_at(i)) {
      ++field.integer_digits;
      ++i;
    }
    if (i < picture.size() && picture[i] == '.') {
      field.point = true;
      ++i;
      while (digit_at(i)) {
        ++field.decimal_digits;
        ++i;
      }
    }
    parsed.pass_room += literal.text.size() + FastFieldRoom(field);
    parsed.segments.push_back(Segment{std::move(literal), field});
    literal = Literal{};
  }
  parsed.pass_room += literal.text.size();
  parsed.tail = std::move(literal);
  return parsed;
}

// The program prints from a handful of pictures, each many times, mostly
// the same one again: each is parsed once.
const Picture& ParsedPicture(std::string_view picture) {
  constexpr std::size_t kKept = 64;
  thread_local std::deque<Picture> parsed;
  thread_local const Picture* last = nullptr;
  if (last != nullptr && last->text == picture) return *last;
  for (const Picture& known : parsed)
    if (known.text == picture) return *(last = &known);
  if (parsed.size() == kKept) parsed.pop_front();
  return *(last = &parsed.emplace_back(ParsePicture(picture)));
}

// A picture's text as it is written at the end of `text`: blanks at first,
// so that a field's padding is already in place when its digits go in.
class BlankText {
 public:
  BlankText(std::string& text, std::size_t room) : text_(text), at_(nullptr) {
    const std::size_t used = text_.size();
    text_.resize(used + room, ' ');
    at_ = text_.data() + used;
  }
  BlankText(const BlankText&) = delete;
  BlankText& operator=(const BlankText&) = delete;
  // The text ends where the writing did.
  ~BlankText() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }

  // The place to write `count` characters at; End() then tells how many were.
  char* Room(std::size_t count) {
    const auto used = static_cast<std::size_t>(at_ - text_.data());
    if (text_.size() - used < count) {
      text_.resize(used + count, ' ');
      at_ = text_.data() + used;
    }
    return at_;
  }
  void End(char* end) { at_ = end; }

  void Append(std::string_view part) {
    End(std::copy(part.begin(), part.end(), Room(part.size())));
  }

 private:
  std::string& text_;
  char* at_;
};

// A field's text up to its digits, written at `at`, which has room for the
// field's width and two more: the padding, or "%" when the sign and the
// integer digits overflow the field, then the sign.
char* WriteFieldLead(char* at, const Field& field, bool negative, std::size_t integer_length) {
  const bool signed_field = field.plus || negative;
  const auto body = (signed_field ? 1 : 0) + integer_length;
  const auto width = static_cast<std::size_t>(field.integer_digits + (field.plus ? 1 : 0));
  if (body > width) {
    *at++ = '%';
  } else {
    at += width - body;
  }
  if (signed_field) *at++ = negative ? '-' : '+';
  return at;
}

// A lone zero before the point gives way to the sign.
bool DropsLoneZero(const Field& field, bool negative) {
  return field.point && field.integer_digits <= ((negative && !field.plus) ? 1 : 0);
}

// A field whose digits are ScaledDecimal's `scaled`, written at `at`, which
// has the field's FastFieldRoom; returns the text's end.
char* WriteScaledField(char* at, const Field& field, bool negative, std::uint64_t scaled) {
  const int decimals = field.decimal_digits;
  const std::uint64_t unit = kPowersOfTen[decimals];
  const std::uint64_t integer = scaled / unit;
  const int integer_length =
      integer == 0 && DropsLoneZero(field, negative) ? 0 : DigitCount(integer);
  at = WriteFieldLead(at, field, negative, static_cast<std::size_t>(integer_length));
  WriteDigits(at += integer_length, integer, integer_length);
  if (decimals > 0) {
    *at++ = '.';
    WriteDigits(at += decimals, scaled % unit, decimals);
  }
  return at;
}

// A field whose digits come from RoundedDecimal's text.
void AppendSlowField(BlankText& out, const Field& field, const Extended& value) {
  const bool negative = value < 0;
  // "INTEGER.DECIMALS" (no point without decimals), or the exponent forms.
  const std::string slow_text = RoundedDecimal(std::fabs(value), field.decimal_digits);
  std::string_view text = slow_text;
  std::size_t integer_length = std::min(text.find('.'), text.size());
  if (integer_length == 1 && text[0] == '0' && DropsLoneZero(field, negative)) {
    text.remove_prefix(1);
    integer_length = 0;
  }
  out.End(WriteFieldLead(out.Room(FastFieldRoom(field)), field, negative, integer_length));
  out.Append(text);
}

char* WriteLiteral(char* at, const Literal& literal) {
  const std::size_t size = literal.text.size();
  return literal.blank ? at + size : std::copy_n(literal.text.data(), size, at);
}

}  // namespace

void AppendPictureFormat(std::string& out, std::string_view picture,
                         std::span<const Extended> values) {
  const Picture& parsed = ParsedPicture(picture);
  if (parsed.segments.empty()) {
    out += picture;
    return;
  }
  const std::size_t fields = parsed.segments.size();
  BlankText text(out, parsed.pass_room * ((values.size() + fields - 1) / fields));
  auto value = values.begin();
  while (value != values.end()) {
    // Room for the pass, unless a field takes the slow path.
    char* at = text.Room(parsed.pass_room);
    for (const Segment& segment : parsed.segments) {
      at = WriteLiteral(at, segment.literal);
      if (value == values.end()) {  // the values ran out: the text stops before the field
        text.End(at);
        return;
      }
      if (std::uint64_t scaled = 0; ScaledDecimal(*value, segment.field.decimal_digits, scaled)) {
        at = WriteScaledField(at, segment.field, FiniteBelowZero(*value), scaled);
      } else {
        text.End(at);
        AppendSlowField(text, segment.field, *value);
        at = text.Room(parsed.pass_room);
      }
      ++value;
    }
    text.End(WriteLiteral(at, parsed.tail));
  }
}

void AppendPictureFormat(std::string& out, std::string_view picture,
                         std::initializer_list<Extended> values) {
  AppendPictureFormat(out, picture, std::span<const Extended>(values.begin(), values.size()));
}

std::string PictureFormat(std::string_view picture, std::span<const Extended> values) {
  std::string out;
  AppendPictureFormat(out, picture, values);
  return out;
}

std::string PictureFormat(std::string_view picture, std::initializer_list<Extended> values) {
  return PictureFormat(picture, std::span<const Extended>(values.begin(), values.size()));
}

Extended NumericValue(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') compact += c;
  std::size_t i = 0;
  std::string number;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
  bool digits = false;
  while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
    number += compact[i++];
    digits = true;
  }
  if (i < compact.size() && compact[i] == '.') {
    number += compact[i++];
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
      number += compact[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < compact.size() &&
      (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
    bool exponent_digits = false;
    while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]))) {
      exponent += compact[j++];
      exponent_digits = true;
    }
    if (exponent_digits) number += exponent;
  }
  const Extended value = std::strtold(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

}  // namespace gdl
