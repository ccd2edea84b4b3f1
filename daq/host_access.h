// A module's 16-bit registers, reached through its host interface's window
// after selecting the module's slot.
#pragma once

#include <cstdint>

#include "daq/daq_driver.h"
#include "daq/device_records.h"

namespace daq {

// Both return 0, or StatusHostError when the host's status showed its error
// bit or the module has no configured host.
Integer HostWriteWord(const DeviceEntry& module, std::uint16_t reg, std::uint16_t value);
Integer HostReadWord(const DeviceEntry& module, std::uint16_t reg, std::uint16_t& destination);

}  // namespace daq
