#include "platform/frontends/headless/key_script.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/frontends/key_names.h"
#include "platform/program_exit.h"
#include "platform/service_error.h"
#include "platform/video/cp437.h"
#include "platform/video/snapshot.h"
#include "platform/video/utf8.h"

namespace platform {

namespace {

// How long an `until` step waits for its text, in emulated time.
constexpr sim::Nanoseconds kUntilLimit = 900 * sim::kSecond;

// Every character the screen can show, as the smallest code with the same
// glyph: the search of an `until` compares glyphs, as a reader of the screen
// does, so a blank cell and code 0 both read as a space.
const std::array<std::uint8_t, 256>& SameGlyphCodes() {
  static const std::array<std::uint8_t, 256> codes = [] {
    std::array<std::uint8_t, 256> table{};
    std::unordered_map<std::string_view, std::uint8_t> first_with_glyph;
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      table[byte] = first_with_glyph.try_emplace(Cp437ToUtf8(byte), byte).first->second;
    }
    return table;
  }();
  return codes;
}

// The UTF-8 text of an `until` in the screen's codes, or nothing when a
// character of it is not on the code page and so never on the screen.
std::optional<std::string> ScreenCodes(std::string_view text) {
  std::string codes;
  for (const std::string_view glyph : Utf8Characters(text)) {
    // The first code with the glyph is the one SameGlyphCodes gives for it.
    int code = 0;
    while (code < 256 && Cp437ToUtf8(static_cast<std::uint8_t>(code)) != glyph) ++code;
    if (code == 256) return std::nullopt;
    codes += static_cast<char>(code);
  }
  return codes;
}

// The codes that show each glyph, listed under the first of them.
const std::array<std::vector<std::uint8_t>, 256>& CodesOfGlyph() {
  static const std::array<std::vector<std::uint8_t>, 256> codes = [] {
    std::array<std::vector<std::uint8_t>, 256> lists;
    for (int code = 0; code < 256; ++code)
      lists[SameGlyphCodes()[static_cast<std::size_t>(code)]].push_back(
          static_cast<std::uint8_t>(code));
    return lists;
  }();
  return codes;
}

// Whether `codes` starts at cell `at` of a row, each cell read in place by `code_at`.
template <typename CodeAt>
bool StartsAt(const std::array<std::uint8_t, 256>& same_glyph, CodeAt code_at, int at,
              std::string_view codes) {
  if (at % kTextColumns + static_cast<int>(codes.size()) > kTextColumns) return false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (same_glyph[code_at(at + static_cast<int>(i))] != static_cast<std::uint8_t>(codes[i]))
      return false;
  }
  return true;
}

// Whether `codes` stands within one of the rows `first_row` to before
// `end_row` of the 80x25 cells whose characters are every `stride`th byte
// from `bytes`: memchr finds each code of the first glyph, and the
// comparison goes on from there.
bool InCells(const std::uint8_t* bytes, std::size_t stride, std::string_view codes, int first_row,
             int end_row) {
  const auto& same_glyph = SameGlyphCodes();
  const auto code_at = [&](int at) { return bytes[static_cast<std::size_t>(at) * stride]; };
  const std::uint8_t* const end = bytes + static_cast<std::size_t>(end_row * kTextColumns) * stride;
  for (const std::uint8_t code : CodesOfGlyph()[static_cast<std::uint8_t>(codes[0])]) {
    const std::uint8_t* from = bytes + static_cast<std::size_t>(first_row * kTextColumns) * stride;
    while (const void* hit = std::memchr(from, code, static_cast<std::size_t>(end - from))) {
      const auto* byte = static_cast<const std::uint8_t*>(hit);
      const auto offset = static_cast<std::size_t>(byte - bytes);
      // In a text page the bytes between the characters are their attributes.
      if (offset % stride == 0 &&
          StartsAt(same_glyph, code_at, static_cast<int>(offset / stride), codes))
        return true;
      from = byte + 1;
    }
  }
  return false;
}

// Whether `codes` stands in the given rows (bit r for row r from 0) of the
// displayed screen; a text never spans two rows.
bool OnDisplayedScreen(const VideoAdapter& video, std::string_view codes, std::uint32_t rows) {
  if (codes.empty()) return true;
  const int page = video.DisplayedPage();
  static_assert(sizeof(TextCell) == 2 && offsetof(TextCell, character) == 0,
                "a text cell is its character byte, then its attribute");
  const bool text = video.Mode() == ScreenMode::Text;
  const auto* bytes = text ? reinterpret_cast<const std::uint8_t*>(video.Text(page).data())
                           : video.CharactersOf(page).data();
  const std::size_t stride = text ? sizeof(TextCell) : 1;
  // Each run of rows is searched as one stretch of cells.
  while (rows != 0) {
    const int first = std::countr_zero(rows);
    const int end = first + std::countr_one(rows >> first);
    if (InCells(bytes, stride, codes, first, end)) return true;
    rows &= ~0ULL << end;
  }
  return false;
}

bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end != nullptr && *end == '\0' && value >= 0;
}

}  // namespace

ParsedScript ParseKeyScript(const std::string& text) {
  ParsedScript parsed;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const auto start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    const std::string body = raw.substr(start);
    const auto space = body.find(' ');
    const std::string word = body.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : body.substr(space + 1);
    ScriptStep step{ScriptStep::Kind::Keys, "", 0, 0, 0, false, number};
    const auto fail = [&](const std::string& why) {
      parsed.error = "keys file line " + std::to_string(number) + ": " + why;
    };
    if (word == "line" || word == "text") {
      step.text = Utf8ToCp437(argument) + (word == "line" ? "\r" : "");
    } else if (word == "key") {
      const auto key = KeyByName(argument);
      if (!key) {
        fail("unknown key '" + argument + "'");
        return parsed;
      }
      step.text = *key;
    } else if (word == "wait") {
      step.kind = ScriptStep::Kind::Wait;
      if (!ParseNumber(argument, step.seconds)) {
        fail("wait needs a number of seconds");
        return parsed;
      }
    } else if (word == "until" || word == "dump" || word == "snap") {
      step.kind = word == "until"  ? ScriptStep::Kind::Until
                  : word == "dump" ? ScriptStep::Kind::Dump
                                   : ScriptStep::Kind::Snap;
      step.text = argument;
      if (argument.empty()) {
        fail(word + " needs an argument");
        return parsed;
      }
    } else if (word == "snap-page") {
      step.kind = ScriptStep::Kind::Snap;
      std::istringstream words(argument);
      std::string file;
      if (!(words >> step.page) || step.page < 0 || step.page > 7 || !(words >> file)) {
        fail("snap-page needs a page 0 to 7 and a file");
        return parsed;
      }
      step.text = file;
    } else if (word == "introduce") {
      step.kind = ScriptStep::Kind::Introduce;
    } else if (word == "mouse") {
      step.kind = ScriptStep::Kind::Mouse;
      std::istringstream numbers(argument);
      if (!(numbers >> step.dx >> step.dy)) {
        fail("mouse needs two numbers of mickeys");
        return parsed;
      }
    } else if (word == "button") {
      step.kind = ScriptStep::Kind::Button;
      if (argument != "down" && argument != "up") {
        fail("button takes down or up");
        return parsed;
      }
      step.down = argument == "down";
    } else {
      fail("unknown step '" + word + "'");
      return parsed;
    }
    parsed.steps.push_back(std::move(step));
  }
  return parsed;
}

KeyScript::KeyScript(Host& host, std::vector<ScriptStep> steps, const Font* text_font)
    : host_(host), steps_(std::move(steps)), text_font_(text_font) {}

std::optional<sim::Nanoseconds> KeyScript::WakeAt() const {
  if (next_ >= steps_.size() || !step_started_) return std::nullopt;
  const ScriptStep& step = steps_[next_];
  if (step.kind == ScriptStep::Kind::Wait) return *step_started_ + sim::FromSeconds(step.seconds);
  return std::nullopt;
}

bool KeyScript::UntilOutOfTime(sim::Nanoseconds now) const {
  return now - *step_started_ > kUntilLimit;
}

void KeyScript::Pump() {
  // Writing a picture or a dump must not pump the script again.
  if (pumping_) return;
  // The host pumps at every clock read and key poll: an `until` whose screen
  // has not changed since its last look, and whose time has not run out, has
  // nothing to do.
  if (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Until && step_started_ &&
      host_.video().Generation() == checked_generation_ && !UntilOutOfTime(host_.machine().Now()))
    return;
  pumping_ = true;
  try {
    while (next_ < steps_.size() && RunStep(steps_[next_])) {
      ++next_;
      step_started_.reset();
      checked_generation_ = ~0ULL;
    }
  } catch (...) {
    pumping_ = false;
    throw;
  }
  pumping_ = false;
}

bool KeyScript::RunStep(const ScriptStep& step) {
  const sim::Nanoseconds now = host_.machine().Now();
  if (!step_started_) step_started_ = now;
  switch (step.kind) {
    case ScriptStep::Kind::Keys:
      for (std::size_t i = 0; i < step.text.size(); ++i) {
        // A zero byte starts an extended key: it travels with its scan code.
        if (step.text[i] == '\0' && i + 1 < step.text.size()) {
          host_.PushKey(step.text.substr(i, 2));
          ++i;
        } else {
          host_.PushKey(step.text.substr(i, 1));
        }
      }
      return true;
    case ScriptStep::Kind::Wait:
      return now >= *step_started_ + sim::FromSeconds(step.seconds);
    case ScriptStep::Kind::Until: {
      VideoAdapter& video = host_.video();
      if (video.Generation() != checked_generation_) {
        // A step's first look reads the whole screen, each later one the rows changed since.
        constexpr std::uint32_t kAllRows = (1U << kTextRows) - 1;
        const bool first_look = checked_generation_ == ~0ULL;
        if (first_look) until_codes_ = ScreenCodes(step.text);
        const std::uint32_t changed = video.TakeChangedRows();
        checked_generation_ = video.Generation();
        if (until_codes_ &&
            OnDisplayedScreen(video, *until_codes_, first_look ? kAllRows : changed))
          return true;
      }
      if (UntilOutOfTime(now)) {
        throw ProgramExit{kExitUntilFailed, "keys file line " + std::to_string(step.line) + ": \"" +
                                                step.text + "\" did not appear on the screen:\n" +
                                                host_.video().DisplayedText()};
      }
      return false;
    }
    case ScriptStep::Kind::Dump: {
      std::ofstream out(step.text, std::ios::binary | std::ios::trunc);
      out << host_.video().DisplayedText();
      if (!out) throw ServiceError("Cannot write the screen dump " + step.text);
      return true;
    }
    case ScriptStep::Kind::Snap:
      if (step.page < 0) {
        WriteSnapshot(host_.video(), text_font_, step.text);
      } else {
        WritePageSnapshot(host_.video(), text_font_, step.page, step.text);
      }
      return true;
    case ScriptStep::Kind::Introduce:
      host_.Introduce();
      return true;
    case ScriptStep::Kind::Mouse:
      host_.MoveMouse(step.dx, step.dy);
      return true;
    case ScriptStep::Kind::Button:
      host_.SetMouseButton(step.down);
      return true;
  }
  return true;
}

}  // namespace platform
