// An input that reached the program during a recorded session: a key, a
// mouse step, a button, the sample's introduction; and its text in a
// recording's replay block, after its moment: "key 13", "key 0 59",
// "mouse 4 -2", "button down", "introduce", each with "after N" when N
// earlier passes of the host's input loop at that moment went without it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/emulated_time.h"

namespace sim {

struct RecordedInput {
  enum class Kind { Key, Mouse, Button, Introduce };
  Kind kind = Kind::Key;
  Nanoseconds time = 0;
  int pass = 0;     // the pass of the host's input loop at `time` that delivered it
  std::string key;  // one character byte, or zero and a scan code
  int dx = 0, dy = 0;
  bool down = false;

  static RecordedInput Key(std::string bytes) {
    RecordedInput input;
    input.key = std::move(bytes);
    return input;
  }
  static RecordedInput Mouse(int dx, int dy) {
    RecordedInput input;
    input.kind = Kind::Mouse;
    input.dx = dx;
    input.dy = dy;
    return input;
  }
  static RecordedInput Button(bool down) {
    RecordedInput input;
    input.kind = Kind::Button;
    input.down = down;
    return input;
  }
  static RecordedInput Introduction() {
    RecordedInput input;
    input.kind = Kind::Introduce;
    return input;
  }
};

// The words after the moment.
std::string InputText(const RecordedInput& input);

// The input that `words` (the line's words after its moment) describe, or
// nothing when they describe none.
std::optional<RecordedInput> ParseInput(const std::vector<std::string_view>& words);

}  // namespace sim
