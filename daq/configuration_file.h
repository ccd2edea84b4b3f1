// The configuration file: one device a line, a device number followed by
// backslash keys (\B base port, \T type, \V interrupt line, \H host, \D DMA).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "daq/daq_driver.h"
#include "daq/device_records.h"

namespace daq {

// Digits 0-9 and A-F in either case count in either base; the value wraps
// in 16 bits and the first other character ends the number.
std::uint16_t ReadNumber(std::string_view text, unsigned base);

// Device numbers in DeviceList, one flag a 16-bit number: the repeated-number
// check costs one look-up a line however long the file.
using TakenNumbers = std::vector<bool>;

// Fills `entry` from one line; 0, or the refusal's status.
Integer ParseDeviceLine(std::string_view line, DeviceEntry& entry, const TakenNumbers& taken);

// Appends the accepted lines of `text` to DeviceList and completes the
// entries; returns the result of the last non-comment line.
Integer ReadConfiguration(std::string_view text);

}  // namespace daq
