// A module behind a host interface: 16-bit registers at even numbers, reached
// through the host's module window.
#pragma once

#include <cstdint>

#include "sim/boards/pulse_line.h"

namespace sim {

class Module {
 public:
  virtual ~Module() = default;
  virtual std::uint16_t ReadRegister(int reg) = 0;
  virtual void WriteRegister(int reg, std::uint16_t value) = 0;
  // The module's interrupt request to its host.
  PulseLine& InterruptRequest() { return interrupt_request_; }
  // The module's fault line to its host's error bit.
  PulseLine& HostErrorRequest() { return host_error_request_; }

 private:
  PulseLine interrupt_request_;
  PulseLine host_error_request_;
};

}  // namespace sim
