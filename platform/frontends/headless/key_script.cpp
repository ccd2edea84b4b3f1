#include "platform/frontends/headless/key_script.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/frontends/key_names.h"
#include "platform/program_exit.h"
#include "platform/service_error.h"
#include "platform/video/cp437.h"
#include "platform/video/snapshot.h"

namespace platform {

namespace {

// How long an `until` step waits for its text, in emulated time.
constexpr sim::Nanoseconds kUntilLimit = 900 * sim::kSecond;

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
  pumping_ = true;
  QuietUntil(0, kAnyScreen);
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
  if (next_ < steps_.size()) NoteQuiet(steps_[next_]);
}

void KeyScript::NoteQuiet(const ScriptStep& step) {
  if (step.kind == ScriptStep::Kind::Wait) {
    // Done at the first pass from its end on, whatever the screen shows.
    QuietUntil(*step_started_ + sim::FromSeconds(step.seconds), kAnyScreen);
  } else if (step.kind == ScriptStep::Kind::Until) {
    // Looks again at a changed screen, or fails once it has waited too long.
    QuietUntil(*step_started_ + kUntilLimit + 1, checked_generation_);
  }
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
        if (first_look) until_search_.emplace(step.text);
        const std::uint32_t changed = video.TakeChangedRows();
        checked_generation_ = video.Generation();
        if (until_search_->OnDisplayedScreen(video, first_look ? kAllRows : changed)) return true;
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
