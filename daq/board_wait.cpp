#include "daq/board_wait.h"

#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

bool WaitForStatusBits(std::uint16_t port, std::uint8_t bits) {
  auto& ports = platform::Ports();
  for (long poll = 0; poll < BoardPollLimit; ++poll) {
    if ((ports.InByte(port) & bits) != 0) return true;
  }
  return false;
}

}  // namespace daq
