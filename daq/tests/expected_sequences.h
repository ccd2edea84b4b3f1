// Expected bus sequences that recur across the driver's operations.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "daq/tests/fake_bus.h"

namespace daq_test {

inline BusLog Join(std::initializer_list<BusLog> parts) {
  BusLog joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A module register written or read through a host at `host` with its
// window at `window`, for the module in slot `slot`.
struct HostWindow {
  std::uint16_t host;
  std::uint16_t window;
  std::uint8_t slot;

  BusLog Write(std::uint16_t reg, std::uint16_t value) const {
    return {Cli(),
            Out(host + 2, slot),
            Out(window + reg + 1, value >> 8),
            In(host),
            Out(window + reg, value & 0xFF),
            In(host),
            Sti()};
  }
  BusLog Read(std::uint16_t reg) const {
    return {Cli(), Out(host + 2, slot), In(window + reg + 1), In(host), In(window + reg), In(host),
            Sti()};
  }
};

// The stop of a register-driven analog section at p.
inline BusLog RegisterDrivenStop(std::uint16_t p, std::uint8_t channel, std::uint8_t control) {
  return {Out(p + 1, channel), Out(p, control & 24), In(p + 3), In(p + 2)};
}

// The stop of a command-driven board at p whose line leaves the mask at `mask`,
// when the board answers idle at once.
inline BusLog CommandDrivenStop(std::uint16_t p, std::uint8_t mask) {
  return {In(33), Out(33, mask), Out(p + 1, 0), Out(p + 2, 0), In(p), In(p + 6), In(p + 7)};
}

inline BusLog CounterChipReset(std::uint16_t q) {
  return {Out(q + 3, 48),  Out(q + 3, 112), Out(q + 3, 176), Out(q, 255),    Out(q + 1, 255),
          Out(q + 2, 255), Out(q, 255),     Out(q + 1, 255), Out(q + 2, 255)};
}

}  // namespace daq_test
