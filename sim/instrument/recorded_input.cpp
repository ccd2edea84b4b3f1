/*
 * Turns recorded inputs into text and back. ParseInput strips a trailing pass count and hands the
 * remaining words to ParseKind, which checks their number and ranges; InputText writes the same
 * forms. The moment is left out on both sides, so a parsed input keeps time 0 until its caller
 * sets it.
 */
#include "sim/instrument/recorded_input.h"

#include <charconv>

namespace sim {

namespace {

constexpr int kMostMickeys = 32767;  // what the mouse's motion counters hold

// The whole word must be a number in range: "12x", an empty word and a value too large for int
// give nothing.
std::optional<int> Integer(std::string_view word, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// The words of the input itself, without a trailing "after N".
std::optional<RecordedInput> ParseKind(const std::vector<std::string_view>& words) {
  RecordedInput input;
  const std::string_view kind = words.empty() ? "" : words[0];
  if (kind == "key" && (words.size() == 2 || words.size() == 3)) {
    input.kind = RecordedInput::Kind::Key;
    const auto first = Integer(words[1], 0, 255);
    if (!first) return std::nullopt;
    input.key += static_cast<char>(*first);
    // A zero byte starts an extended key and is never one alone.
    if ((*first == 0) != (words.size() == 3)) return std::nullopt;
    // "key 0 59" gives the bytes 0 and 59; "key 0" alone and "key 13 5" have already been refused.
    if (words.size() == 3) {
      const auto scan = Integer(words[2], 0, 255);
      if (!scan) return std::nullopt;
      input.key += static_cast<char>(*scan);
    }
    return input;
  }
  if (kind == "mouse" && words.size() == 3) {
    input.kind = RecordedInput::Kind::Mouse;
    const auto dx = Integer(words[1], -kMostMickeys, kMostMickeys);
    const auto dy = Integer(words[2], -kMostMickeys, kMostMickeys);
    if (!dx || !dy) return std::nullopt;
    input.dx = *dx;
    input.dy = *dy;
    return input;
  }
  if (kind == "button" && words.size() == 2 && (words[1] == "down" || words[1] == "up")) {
    input.kind = RecordedInput::Kind::Button;
    input.down = words[1] == "down";
    return input;
  }
  if (kind == "introduce" && words.size() == 1) {
    input.kind = RecordedInput::Kind::Introduce;
    return input;
  }
  return std::nullopt;
}

}  // namespace

std::string InputText(const RecordedInput& input) {
  std::string text;
  switch (input.kind) {
    case RecordedInput::Kind::Key:
      text = "key";
      for (const char byte : input.key) {
        text += ' ';
        // Through unsigned char, or a byte such as 200 would print as -56 where char is signed,
        // and ParseKind would refuse it.
        text += std::to_string(static_cast<unsigned char>(byte));
      }
      break;
    case RecordedInput::Kind::Mouse:
      text = "mouse " + std::to_string(input.dx) + " " + std::to_string(input.dy);
      break;
    case RecordedInput::Kind::Button:
      text = input.down ? "button down" : "button up";
      break;
    case RecordedInput::Kind::Introduce:
      text = "introduce";
      break;
  }
  // Pass 0 is left unwritten, and ParseInput takes N from 1, so a missing suffix reads back as
  // pass 0.
  if (input.pass > 0) text += " after " + std::to_string(input.pass);
  return text;
}

std::optional<RecordedInput> ParseInput(const std::vector<std::string_view>& words) {
  // Three words at least, so that something is left for ParseKind before the suffix.
  if (words.size() >= 3 && words[words.size() - 2] == "after") {
    const auto pass = Integer(words.back(), 1, 1'000'000'000);
    if (!pass) return std::nullopt;
    auto input = ParseKind({words.begin(), words.end() - 2});
    if (input) input->pass = *pass;
    return input;
  }
  return ParseKind(words);
}

}  // namespace sim
