// The command-driven boards (types 80-82): trigger modes, the gain register
// and the sequence that loads a request into the board.
#pragma once

#include <cstdint>
#include <optional>

#include "daq/daq_driver.h"
#include "daq/device_records.h"

namespace daq {

inline constexpr std::uint8_t CommandConvertOnce = 48;
inline constexpr std::uint8_t CommandPacedAcquisition = 16;
inline constexpr std::uint8_t CommandReset = 239;
inline constexpr std::uint8_t CommandReadyBit = 0x10;  // in the status

struct CommandTrigger {
  std::uint8_t Control;  // command written before every conversion (mode 0)
  std::uint8_t Config;   // trigger source, before the range and sign bits
  std::optional<std::uint8_t> StartCommand;
};

// Polled input starts mode 0 conversions one by one, so it has no start command for it.
CommandTrigger CommandTriggerOf(Integer trigger_mode, bool interrupt_driven);

// P+3: the gain code, with bit 7 carrying the bit 3 the board shows there.
void SetCommandBoardGain(std::uint16_t p, Integer gain);

// Channel registers, Config first without and then with bit 7, then the start
// command. With `interrupt_level` the board's interrupt is enabled on that
// line before it is waited for. False when the board never became ready.
bool LoadCommandBoardRequest(ScanBlock& block, std::uint16_t p,
                             std::optional<std::uint8_t> interrupt_level,
                             std::optional<std::uint8_t> start_command);

// Reads the status; with an error code in bits 0-3, the status of a second read's code.
std::optional<Integer> CommandBoardError(std::uint16_t p);

}  // namespace daq
