// The keyboard as the program reads it.
#pragma once

#include <string>

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The pending key without waiting: empty, one character byte, or a zero
  // byte followed by the scan code.
  virtual std::string ReadPending() = 0;
  // Waits for the next key, same form as ReadPending but never empty.
  virtual std::string ReadWaiting() = 0;
  // One typed line with echo at the cursor and editing (Backspace); the line
  // end moves the cursor to the next line. The result has no line end.
  virtual std::string ReadLine() = 0;
};

}  // namespace platform
