// The interrupt service routines: one per board family, chosen by the high
// four bits of the interrupting board's type, and one per module kind for
// modules that interrupt through their host interface.
#pragma once

#include "daq/device_records.h"

namespace daq {

// Serves the interrupt of a board found on the line.
void FamilyService(DeviceEntry& device);
// Serves a module's run whose host reported the module's interrupt.
void ModuleService(ScanBlock& block);

}  // namespace daq
