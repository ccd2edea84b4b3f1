// The PC's I/O ports as the driver reaches them: byte and word transfers on
// the bus. Every access is also a point where pending interrupts are taken.
#pragma once

#include <cstdint>

namespace platform {

class IoPorts {
 public:
  virtual ~IoPorts() = default;
  virtual std::uint8_t InByte(std::uint16_t port) = 0;
  virtual void OutByte(std::uint16_t port, std::uint8_t value) = 0;
  virtual std::uint16_t InWord(std::uint16_t port) = 0;
  virtual void OutWord(std::uint16_t port, std::uint16_t value) = 0;
};

}  // namespace platform
