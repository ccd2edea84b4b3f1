// The host-interface part of types E0-E2, E8-EA, F0 and F1: the modules
// behind it, their select values and interrupt numbers, and the byte window
// through which their 16-bit registers are reached. A register is latched as
// a whole word when its first byte is read and committed when its low byte is
// written, so the driver's high-byte-first accesses see one consistent word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/boards/module.h"
#include "sim/boards/pulse_line.h"

namespace sim {

class HostInterface {
 public:
  static constexpr int kWindowPorts = 8;

  // `select` is the value the host must be given at its select port;
  // `interrupt_number` is what it reports for the module's interrupts.
  void AddModule(Module& module, std::uint8_t select, std::uint8_t interrupt_number);

  void Select(std::uint8_t value);
  std::uint8_t ReadWindow(int offset);
  void WriteWindow(int offset, std::uint8_t value);

  // The interrupt number of the module that interrupted; reading it
  // acknowledges the module's request.
  std::uint8_t TakeInterruptingModule();
  bool ModuleInterruptPending() const { return !pending_.empty(); }
  bool ErrorBit() const { return error_; }
  void ClearError() { error_ = false; }
  // Pulses when a module asks for an interrupt; the board raises its line.
  PulseLine& InterruptRequest() { return interrupt_request_; }

 private:
  struct Slot {
    Module* module;
    std::uint8_t select;
    std::uint8_t interrupt_number;
  };

  Module* Selected() const;

  std::vector<Slot> slots_;
  std::optional<std::uint8_t> selected_;
  std::array<std::optional<std::uint8_t>, kWindowPorts> read_latch_{};
  std::array<std::uint8_t, kWindowPorts> write_latch_{};
  std::vector<std::uint8_t> pending_;
  bool error_ = false;
  PulseLine interrupt_request_;
};

}  // namespace sim
