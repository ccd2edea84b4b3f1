// A scripted keyboard: a keys file read step by step as the program runs.
//
//   line TEXT      type TEXT, then Enter (TEXT may be empty)
//   text TEXT      type TEXT without Enter
//   key NAME       one key (Enter, Esc, Up, Down, Left, Right, Backspace, F1-F12, ...)
//   wait SECONDS   let emulated time pass before the next step
//   until TEXT     let emulated time pass until TEXT is on the displayed screen
//   dump FILE      the displayed page as 25 lines of UTF-8 text
//   snap FILE      a PNG picture of the displayed screen
//   snap-page N FILE  a PNG picture of video page N, displayed or not
//   introduce      the sample goes into the tube
//   mouse DX DY    move the mouse by DX, DY mickeys
//   button down|up the left mouse button
//   # ...          a comment
//
// Typed keys wait in an unbounded buffer and reach the program as it reads them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontends/headless/screen_text_search.h"
#include "platform/host/host.h"

namespace platform {

struct ScriptStep {
  enum class Kind { Keys, Wait, Until, Dump, Snap, Introduce, Mouse, Button } kind;
  std::string text;  // keys to type, screen text to wait for, or a file name
  double seconds = 0;
  int dx = 0, dy = 0;
  bool down = false;
  int line = 0;
  int page = -1;  // snap-page: the page to picture
};

// The steps of a keys file, or a message naming the bad line.
struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::string error;
};
ParsedScript ParseKeyScript(const std::string& text);

class KeyScript : public InputSource {
 public:
  KeyScript(Host& host, std::vector<ScriptStep> steps, const Font* text_font);

  void Pump() override;
  bool Exhausted() const override { return next_ == steps_.size(); }
  std::optional<sim::Nanoseconds> WakeAt() const override;

 private:
  // Carries out the next step; false while it has to wait.
  bool RunStep(const ScriptStep& step);
  // Whether the running `until` has waited longer than it may.
  bool UntilOutOfTime(sim::Nanoseconds now) const;
  // After a pass that stopped at a step which has to wait: until when, and
  // while the screen shows which generation, another pass would do nothing.
  void NoteQuiet(const ScriptStep& step);

  Host& host_;
  std::vector<ScriptStep> steps_;
  const Font* text_font_;
  std::size_t next_ = 0;
  std::optional<sim::Nanoseconds> step_started_;
  std::uint64_t checked_generation_ = ~0ULL;
  // The running `until` step's search, made at its first look.
  std::optional<ScreenTextSearch> until_search_;
  bool pumping_ = false;
};

}  // namespace platform
