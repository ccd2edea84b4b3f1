// The per-type reset of a configured device, shared by INIT and ARESTORE.
#pragma once

#include <cstdint>

#include "daq/device_records.h"
#include "daq/device_types.h"

namespace daq {

// Runs the reset sequence of the device's type, the steps for `caller` among them.
void ResetDevice(DeviceEntry& entry, ResetCaller caller);

// Counters 0-2 of an 8253-style chip to mode 0 with count 65535.
void ResetCounterChip(std::uint16_t chip);

}  // namespace daq
