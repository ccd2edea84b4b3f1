#include "daq/device_records.h"

#include "daq/device_types.h"

namespace daq {

DriverState& Driver() {
  static DriverState state;
  return state;
}

DeviceEntry* FindDevice(Integer number) {
  for (auto& entry : Driver().DeviceList) {
    if (entry.DeviceNumber == number) return &entry;
  }
  return nullptr;
}

ScanBlock* FindActive(Integer number) {
  for (auto& block : Driver().ActiveList) {
    if (block.Device->DeviceNumber == number) return &block;
  }
  return nullptr;
}

void ReapFinished() {
  Driver().ActiveList.remove_if([](const ScanBlock& block) { return block.Flags == FlagFinished; });
}

std::uint16_t AnalogPort(const DeviceEntry& device) {
  return AnalogPort(device, DeviceTypeOf(device.TypeCode));
}

}  // namespace daq
