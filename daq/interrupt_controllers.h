// The PC's two interrupt controllers as the driver uses them: their mask
// registers and end-of-interrupt commands, and the vector of each line.
#pragma once

#include <cstdint>
#include <optional>

#include "daq/daq_driver.h"

namespace daq {

inline constexpr std::uint16_t MasterCommandPort = 32;
inline constexpr std::uint16_t MasterMaskPort = 33;
inline constexpr std::uint16_t SlaveCommandPort = 160;
inline constexpr std::uint16_t SlaveMaskPort = 161;
inline constexpr std::uint8_t SpecificEndOfInterrupt = 96;  // plus the line within its controller

// Line numbers come from the configuration file; only 0-15 exist.
bool IsInterruptLine(Integer line);
// Vector of lines 0-7 is 8-15, of lines 8-15 is 112-119.
std::uint8_t IrqVector(Integer line);

// Sets or clears the line's bit in the first controller's mask register. A
// line without a bit there (8 and up, or 0 for none) leaves the mask as read.
void MaskAtMaster(Integer line);
void UnmaskAtMaster(Integer line);

}  // namespace daq
