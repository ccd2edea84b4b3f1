#include "shared_data/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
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
// same single, with its decimal exponent.
void ShortestDigits(Single magnitude, std::string& digits, int& exponent) {
  char buffer[48];
  for (int precision = 1; precision <= kSingleDigits; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
    if (std::strtof(buffer, nullptr) == magnitude || precision == kSingleDigits) break;
  }
  const std::string text = buffer;
  const auto e_pos = text.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e_pos; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(text.c_str() + e_pos + 1);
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
  char exp_text[16];
  std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp_text;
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
  std::string out;
  AppendFreeFormat(out, value);
  return out;
}
void AppendFreeFormat(std::string& out, Integer value) {
  const int wide = value;
  out += wide < 0 ? '-' : ' ';
  char digits[8];
  out.append(digits, std::to_chars(digits, std::end(digits), std::abs(wide)).ptr);
  out += ' ';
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

struct Token {
  bool is_field = false;
  std::string literal;
  Field field;
};

std::vector<Token> ParsePicture(std::string_view picture) {
  std::vector<Token> tokens;
  auto literal = [&](char c) {
    if (tokens.empty() || tokens.back().is_field) tokens.push_back(Token{});
    tokens.back().literal += c;
  };
  std::size_t i = 0;
  const auto digit_at = [&](std::size_t at) { return at < picture.size() && picture[at] == '#'; };
  while (i < picture.size()) {
    const char c = picture[i];
    const bool starts_field =
        c == '#' || (c == '.' && digit_at(i + 1)) ||
        (c == '+' &&
         (digit_at(i + 1) || (i + 2 < picture.size() && picture[i + 1] == '.' && digit_at(i + 2))));
    if (c == '_' && i + 1 < picture.size()) {
      literal(picture[i + 1]);
      i += 2;
      continue;
    }
    if (!starts_field) {
      literal(c);
      ++i;
      continue;
    }
    Token token;
    token.is_field = true;
    if (c == '+') {
      token.field.plus = true;
      ++i;
    }
    while (digit_at(i)) {
      ++token.field.integer_digits;
      ++i;
    }
    if (i < picture.size() && picture[i] == '.') {
      token.field.point = true;
      ++i;
      while (digit_at(i)) {
        ++token.field.decimal_digits;
        ++i;
      }
    }
    tokens.push_back(token);
  }
  return tokens;
}

// The program prints from a handful of pictures, each many times: each is
// parsed once.
const std::vector<Token>& ParsedPicture(std::string_view picture) {
  constexpr std::size_t kKept = 64;
  thread_local std::deque<std::pair<std::string, std::vector<Token>>> parsed;
  for (const auto& [text, tokens] : parsed)
    if (text == picture) return tokens;
  if (parsed.size() == kKept) parsed.pop_front();
  parsed.emplace_back(std::string(picture), ParsePicture(picture));
  return parsed.back().second;
}

void AppendField(std::string& out, const Field& field, Extended value) {
  const std::string text = RoundedDecimal(std::fabs(value), field.decimal_digits);
  std::string_view integer(text.data(), std::min(text.find('.'), text.size()));
  const std::string_view fraction =
      field.point ? std::string_view(text).substr(integer.size()) : std::string_view();
  const bool negative = value < 0;
  const int sign_room = (negative && !field.plus) ? 1 : 0;
  if (integer == "0" && field.point && field.integer_digits <= sign_room) integer = {};
  const std::string_view sign = field.plus ? (negative ? "-" : "+") : (negative ? "-" : "");
  const auto body = sign.size() + integer.size();
  const auto width = static_cast<std::size_t>(field.integer_digits + (field.plus ? 1 : 0));
  if (body > width) {
    out += '%';
  } else {
    out.append(width - body, ' ');
  }
  out += sign;
  out += integer;
  out += fraction;
}

}  // namespace

std::string PictureFormat(std::string_view picture, std::span<const Extended> values) {
  const auto& tokens = ParsedPicture(picture);
  std::string out;
  std::size_t next = 0;
  std::size_t fields = 0;
  for (const auto& token : tokens) fields += token.is_field ? 1 : 0;
  if (fields == 0) return std::string(picture);
  out.reserve(picture.size() * ((values.size() + fields - 1) / fields) + 8);
  while (next < values.size()) {
    for (const auto& token : tokens) {
      if (!token.is_field) {
        out += token.literal;
        continue;
      }
      if (next >= values.size()) break;
      AppendField(out, token.field, values[next++]);
    }
  }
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
