// Turns the bytes a terminal sends into the program's keys and into mouse
// motion and button events (xterm SGR mouse reporting).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct TerminalEvents {
  std::function<void(std::string key)> key;          // one byte, or zero and a scan code
  std::function<void(int column, int row)> pointer;  // cell the pointer is over, from 1
  std::function<void(bool down)> left_button;
  std::function<void()> frontend_key;  // the frontend's own key (F12)
};

class InputDecoder {
 public:
  explicit InputDecoder(TerminalEvents events) : events_(std::move(events)) {}

  void Feed(std::string_view bytes);
  // Called when no byte followed for a while: a lone Esc is the Esc key.
  void Flush();
  bool Pending() const { return !buffer_.empty(); }

 private:
  // Decodes one sequence at the buffer's start; how many bytes it used, 0 if incomplete.
  std::size_t DecodeOne(bool final);

  TerminalEvents events_;
  std::string buffer_;
};

}  // namespace platform
