// The keyboard service of the host: the key buffer, a non-waiting read,
// a waiting read and line input with echo.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace platform {

class Host;

class HostKeyboard : public Keyboard {
 public:
  explicit HostKeyboard(Host& host) : host_(host) {}

  std::string ReadPending() override;
  std::string ReadWaiting() override;
  std::string ReadLine() override;

 private:
  // Waits for a key; ends the session when no key can ever come.
  void AwaitKey();

  Host& host_;
  std::uint64_t last_empty_poll_stamp_ = ~0ULL;
};

}  // namespace platform
