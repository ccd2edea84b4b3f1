// A device model behind a range of I/O ports: register state plus read and
// write handlers keyed by the offset from its base port.
#pragma once

#include <cstdint>

namespace sim {

class BusDevice {
 public:
  virtual ~BusDevice() = default;
  virtual std::uint8_t Read(std::uint16_t offset) = 0;
  // Whether every read leaves the machine nothing to dispatch: it schedules
  // no event and raises, masks or ends no interrupt request. The bus then
  // goes straight back to the processor after such a read, as the bus cycle
  // has already run what fell due and nothing takeable waits between cycles.
  virtual bool ReadsAreQuiet() const { return false; }
  // The same of every write: whatever it starts falls due later.
  virtual bool WritesAreQuiet() const { return false; }
  virtual void Write(std::uint16_t offset, std::uint8_t value) = 0;
  // A 16-bit transfer is two byte transfers, low byte first, unless the
  // device has a 16-bit data path.
  virtual std::uint16_t ReadWord(std::uint16_t offset) {
    const std::uint8_t low = Read(offset);
    return static_cast<std::uint16_t>(low | (Read(static_cast<std::uint16_t>(offset + 1)) << 8));
  }
  virtual void WriteWord(std::uint16_t offset, std::uint16_t value) {
    Write(offset, static_cast<std::uint8_t>(value & 0xFF));
    Write(static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
  }
};

}  // namespace sim
