#include "daq/interrupt_handlers.h"

#include <array>

#include "daq/device_records.h"
#include "daq/interrupt_controllers.h"
#include "daq/service_routines.h"
#include "platform/interrupts.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

// A board strapped to line 2 of the bus raises line 9 of the second
// controller, so one entry serves both and acknowledges both controllers.
template <Integer Line>
void LineEntry(void* context) {
  auto& driver = *static_cast<DriverState*>(context);
  DeviceEntry* device = nullptr;
  for (auto& entry : driver.DeviceList) {
    if (entry.IrqLine == Line) {
      device = &entry;
      break;
    }
  }
  // Nobody of ours asked for it: leave it unacknowledged, as found.
  if (device == nullptr) return;
  FamilyService(*device);
  auto& ports = platform::Ports();
  if constexpr (Line == 2) {
    ports.OutByte(SlaveCommandPort, SpecificEndOfInterrupt + 1);
    ports.OutByte(MasterCommandPort, SpecificEndOfInterrupt + 2);
  } else {
    ports.OutByte(MasterCommandPort, SpecificEndOfInterrupt + Line);
  }
}

constexpr std::array<InterruptEntry, InterruptLineCount> IrqEntries = {
    nullptr,      nullptr,      LineEntry<2>, LineEntry<3>, LineEntry<4>, LineEntry<5>,
    LineEntry<6>, LineEntry<7>, nullptr,      LineEntry<2>, nullptr,      nullptr,
    nullptr,      nullptr,      nullptr,      nullptr};

std::uint16_t HookedLinesMask() {
  std::uint16_t mask = 0;
  for (int line = 0; line < InterruptLineCount; ++line) {
    if (Driver().IrqHooked[line]) mask |= static_cast<std::uint16_t>(1u << line);
  }
  return mask;
}

}  // namespace

InterruptEntry IrqEntryOf(Integer line) {
  return IsInterruptLine(line) ? IrqEntries[line] : nullptr;
}

Integer InstallHandlers() {
  auto& driver = Driver();
  auto& vectors = platform::Vectors();
  for (const auto& entry : driver.DeviceList) {
    const Integer line = entry.IrqNumber;
    if (entry.Host != nullptr || line == 0) continue;
    const InterruptEntry handler = IrqEntryOf(line);
    if (handler == nullptr || driver.IrqHooked[line]) continue;
    driver.SavedVectors[line] = vectors.GetVector(IrqVector(line));
    vectors.SetVector(IrqVector(line), {handler, &driver});
    driver.IrqHooked[line] = true;
  }
  const std::uint16_t mask = HookedLinesMask();
  auto& ports = platform::Ports();
  ports.OutByte(MasterMaskPort, ports.InByte(MasterMaskPort) & ~(mask & 0xFF));
  ports.OutByte(SlaveMaskPort, ports.InByte(SlaveMaskPort) & ~(mask >> 8));
  return StatusSuccess;
}

void RestoreHandlers() {
  auto& driver = Driver();
  const std::uint16_t mask = HookedLinesMask();
  auto& ports = platform::Ports();
  ports.OutByte(MasterMaskPort, ports.InByte(MasterMaskPort) | (mask & 0xFF));
  ports.OutByte(SlaveMaskPort, ports.InByte(SlaveMaskPort) | (mask >> 8));
  // Every hooked line gets its vector back, whichever device it was hooked for.
  for (int line = 0; line < InterruptLineCount; ++line) {
    if (!driver.IrqHooked[line]) continue;
    driver.IrqHooked[line] = false;
    platform::Vectors().SetVector(IrqVector(static_cast<Integer>(line)), driver.SavedVectors[line]);
  }
}

}  // namespace daq
