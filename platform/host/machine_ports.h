// The port and interrupt services of the simulated machine, as the driver sees them.
#pragma once

#include "platform/interrupts.h"
#include "platform/io_ports.h"
#include "sim/machine.h"

namespace platform {

class MachinePorts : public IoPorts, public Interrupts {
 public:
  explicit MachinePorts(sim::Machine& machine) : machine_(machine) {}

  std::uint8_t InByte(std::uint16_t port) override;
  void OutByte(std::uint16_t port, std::uint8_t value) override;
  std::uint16_t InWord(std::uint16_t port) override;
  void OutWord(std::uint16_t port, std::uint16_t value) override;

  void DisableInterrupts() override { machine_.SetInterruptFlag(false); }
  void EnableInterrupts() override { machine_.SetInterruptFlag(true); }
  bool InterruptsEnabled() const override { return machine_.InterruptFlag(); }
  InterruptVector GetVector(std::uint8_t vector) const override;
  void SetVector(std::uint8_t vector, InterruptVector handler) override;

  // Counts bus accesses, so the host can tell a busy foreground from an idle one.
  std::uint64_t Accesses() const { return accesses_; }

 private:
  sim::Machine& machine_;
  std::uint64_t accesses_ = 0;
};

}  // namespace platform
