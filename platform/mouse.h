// The mouse driver service (interrupt 33h): four registers in, four out.
#pragma once

#include <cstdint>

namespace platform {

struct MouseRegisters {
  std::int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual MouseRegisters Call(MouseRegisters in) = 0;
};

}  // namespace platform
