// The interrupt service routines: one per board family and one per module
// kind, each chosen by the row of the interrupting device's type.
#pragma once

#include "daq/device_records.h"

namespace daq {

// Serves the interrupt of a board found on the line.
void FamilyService(DeviceEntry& device);
// Serves a module's run whose host reported the module's interrupt.
void ModuleService(ScanBlock& block);

}  // namespace daq
