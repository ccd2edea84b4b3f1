// The driver's port and interrupt services backed by the simulated machine.
#pragma once

#include "platform/interrupts.h"
#include "platform/io_ports.h"
#include "sim/machine.h"

namespace hardware_tests {

class MachineServices : public platform::IoPorts, public platform::Interrupts {
 public:
  explicit MachineServices(sim::Machine& machine) : machine_(machine) {}

  std::uint8_t InByte(std::uint16_t port) override { return machine_.In(port); }
  void OutByte(std::uint16_t port, std::uint8_t value) override { machine_.Out(port, value); }
  std::uint16_t InWord(std::uint16_t port) override { return machine_.InWord(port); }
  void OutWord(std::uint16_t port, std::uint16_t value) override { machine_.OutWord(port, value); }

  void DisableInterrupts() override { machine_.SetInterruptFlag(false); }
  void EnableInterrupts() override { machine_.SetInterruptFlag(true); }
  bool InterruptsEnabled() const override { return machine_.InterruptFlag(); }
  platform::InterruptVector GetVector(std::uint8_t vector) const override;
  void SetVector(std::uint8_t vector, platform::InterruptVector handler) override;

 private:
  sim::Machine& machine_;
};

}  // namespace hardware_tests
