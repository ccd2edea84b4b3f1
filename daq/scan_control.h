// The request check shared by AIN and AINI, and the stop that returns a
// device's converter to idle.
#pragma once

#include "daq/daq_driver.h"
#include "daq/device_records.h"

namespace daq {

// Checks the request against the device's type and fills `block`; the first
// failure is returned before any port is touched. The caller has set the
// block's Flags to its kind of request.
Integer SetUpScan(ScanBlock& block, Integer* buffer, Integer count, Integer channel,
                  Integer trigger, Integer gain, Integer device, Integer* completion);

Integer StopConversion(ScanBlock& block);

}  // namespace daq
