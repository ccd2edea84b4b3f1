// The processor's interrupt flag and the interrupt vector table. A vector is
// an entry point with the context it was installed with; handlers run on the
// foreground's stack at the next dispatch point with the flag cleared, and
// must send their own end-of-interrupt command to the controllers.
#pragma once

#include <cstdint>

namespace platform {

struct InterruptVector {
  void (*entry)(void* context) = nullptr;
  void* context = nullptr;
  friend bool operator==(const InterruptVector&, const InterruptVector&) = default;
};

class Interrupts {
 public:
  virtual ~Interrupts() = default;
  virtual void DisableInterrupts() = 0;  // CLI
  virtual void EnableInterrupts() = 0;   // STI
  virtual bool InterruptsEnabled() const = 0;
  // Vector numbers 0-255; hardware lines 0-7 are vectors 8-15, lines 8-15 are 112-119.
  virtual InterruptVector GetVector(std::uint8_t vector) const = 0;
  virtual void SetVector(std::uint8_t vector, InterruptVector handler) = 0;
};

}  // namespace platform
