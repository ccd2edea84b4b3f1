// Waits on a board's status bits. A board whose bit never comes would keep
// the program waiting for ever, so every wait gives up after a number of
// polls far beyond the slowest conversion the counters can pace (a 16-bit
// count of the 1 MHz clock is 65 ms; a poll is at least one bus cycle).
#pragma once

#include <cstdint>

namespace daq {

inline constexpr long BoardPollLimit = 1'000'000;

// Reads the port until one of `bits` is set; false when the board never set it.
bool WaitForStatusBits(std::uint16_t port, std::uint8_t bits);

}  // namespace daq
