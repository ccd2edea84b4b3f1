// A board on the bus built from its family's row: an analog section, counter
// chips, a board status register and a host interface with its module
// window, each at its offset from the base. Ports the board decodes but that
// hold none of these are plain latches (digital outputs and the like).
//   base    read board status: bit 7 an interrupt is pending, bit 5 it came
//           from a module, bit 4 the host's error bit
//   base+2  host interface: write selects a module, read gives the
//           interrupting module's number; base+4 written sets the host up
//           again, clearing its error bit
//   base+7  write acknowledges the analog section's interrupt
// The analog section is paced by counter 0 of the first chip, or by the
// external pacer on a board without a chip.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sim/boards/analog_section.h"
#include "sim/boards/board_family.h"
#include "sim/boards/counter_8253.h"
#include "sim/boards/host_interface.h"
#include "sim/bus_device.h"
#include "sim/machine.h"

namespace sim {

class RegisterBoard : public BusDevice {
 public:
  // The most ports from its base that a family decodes, with its parts.
  static constexpr std::size_t kMostPorts = 32;

  // `irq_line` is the line the board is jumpered to, or nothing.
  RegisterBoard(Machine& machine, const BoardFamily& family, AnalogSource& source,
                FaultSchedule& faults, std::optional<int> irq_line);

  std::uint8_t Read(std::uint16_t offset) override;
  void Write(std::uint16_t offset, std::uint8_t value) override;

  // Puts the board's `port_count` ports from `base_port` on the bus, the
  // analog section's among them first: nearly every access of the driver is
  // one of those, and the bus then takes it to the section without the
  // board's decoding. Either way the section answers alike.
  void MapOnto(std::uint16_t base_port, std::uint16_t port_count);
  // What MapOnto put on the bus, for the machine's Unmap.
  std::vector<const BusDevice*> MappedDevices() const;

  // Pacing input of a board without a counter chip.
  void OnExternalPulse();
  bool PacedByCounter() const { return !chips_.empty(); }
  Counter8253* Chip(std::size_t index) {
    return index < chips_.size() ? chips_[index].get() : nullptr;
  }
  HostInterface* Host() { return host_.get(); }

 private:
  static constexpr std::uint8_t kInterruptPending = 0x80;
  static constexpr std::uint8_t kModuleInterrupt = 0x20;
  static constexpr std::uint8_t kHostError = 0x10;

  // Which part of the board an offset reaches, and its register there;
  // worked out once from the family's row, as the board's decoder is wired.
  enum class Part : std::uint8_t { Analog, Chip, Window, Other };
  struct Decoded {
    Part part = Part::Other;
    std::uint8_t chip = 0;
    std::uint16_t reg = 0;
  };

  void DecodePorts();
  Decoded DecodedAt(std::uint16_t offset) const {
    return offset < decoded_.size() ? decoded_[offset] : Decoded{};
  }
  void RaiseLine();
  std::uint8_t BoardStatus() const;

  Machine& machine_;
  const BoardFamily& family_;
  std::optional<int> irq_line_;
  std::unique_ptr<AnalogSection> analog_;
  std::vector<std::unique_ptr<Counter8253>> chips_;
  std::unique_ptr<HostInterface> host_;
  std::vector<std::uint8_t> latches_;
  std::array<Decoded, kMostPorts> decoded_{};
};

}  // namespace sim
