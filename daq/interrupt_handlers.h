// The driver's hold on the interrupt vectors: the entry points it puts in
// the vector table and the vectors it found there before.
#pragma once

#include <cstdint>

#include "daq/daq_driver.h"

namespace daq {

// Hooks the vector of every line a device on the bus uses and that has an
// entry point, then unmasks the hooked lines.
Integer InstallHandlers();

// Masks the hooked lines, then gives their vectors back.
void RestoreHandlers();

// The entry point put in the vector table for a line; none for lines without one.
using InterruptEntry = void (*)(void* context);
InterruptEntry IrqEntryOf(Integer line);

}  // namespace daq
