// The configuration file REZA.DAT into DeviceList: the lines read by the
// board list's rules, then each entry completed from its type and host.
#pragma once

#include <string_view>

#include "daq/daq_driver.h"

namespace daq {

// Appends the accepted lines of `text` to DeviceList and completes the
// entries; returns the result of the last non-comment line.
Integer ReadConfiguration(std::string_view text);

}  // namespace daq
