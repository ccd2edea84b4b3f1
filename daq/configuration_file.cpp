#include "daq/configuration_file.h"

#include <cstdint>
#include <list>
#include <new>
#include <unordered_map>

#include "board_list/board_list.h"
#include "daq/device_records.h"
#include "daq/device_types.h"

namespace daq {

namespace {

void FillEntry(DeviceEntry& entry, const board_list::DeviceLine& line) {
  entry.DeviceNumber = line.number;
  entry.HostNumber = line.host_number;
  entry.BasePort = line.base_port;
  entry.TypeCode = line.type_code;
  entry.IrqNumber = line.irq_decimal;
  entry.IrqLine = line.irq_hex;
  entry.DmaChannel = line.dma_channel;
}

Integer StatusOf(board_list::Verdict verdict) {
  switch (verdict) {
    case board_list::Verdict::RepeatedNumber:
      return StatusRepeatedDevice;
    case board_list::Verdict::NoBasePortOrType:
      return StatusNoBasePortOrType;
    case board_list::Verdict::Accepted:
      break;
  }
  return StatusSuccess;
}

// The first entry of each device number, as FindDevice finds it: a file
// names a few devices, so a table of every possible number would be mostly
// empty memory to clear at each INIT.
using FirstEntries = std::unordered_map<std::uint16_t, DeviceEntry*>;

void CompleteEntry(DeviceEntry& entry, const FirstEntries& first) {
  if (entry.HostNumber != 0) {
    const auto host = first.find(static_cast<std::uint16_t>(entry.HostNumber));
    entry.Host = host != first.end() ? host->second : nullptr;
    // A host later in the file has no window yet; the slot value is then BasePort.
    const std::uint16_t host_window = entry.Host != nullptr ? entry.Host->WindowPort : 0;
    entry.WindowPort = static_cast<std::uint16_t>(entry.BasePort - (host_window & 0xFF));
    entry.PowerOnValue = 0;
    entry.IrqNumber = entry.IrqLine;
    return;
  }
  const DeviceType& type = DeviceTypeOf(entry.TypeCode);
  entry.PowerOnValue = type.PowerOnValue;
  if (type.WindowOffset) {
    entry.WindowPort = static_cast<std::uint16_t>(entry.BasePort + *type.WindowOffset);
  }
}

}  // namespace

Integer ReadConfiguration(std::string_view text) {
  auto& devices = Driver().DeviceList;
  Integer result = StatusSuccess;
  board_list::TakenNumbers taken;
  for (const auto& entry : devices) taken.Take(entry.DeviceNumber);
  board_list::DeviceLines lines(text);
  while (const auto line = lines.Next()) {
    try {
      std::list<DeviceEntry> fresh(1);
      const board_list::DeviceLine device = board_list::ReadDeviceLine(*line);
      result = StatusOf(board_list::Judge(device, taken));
      if (result == StatusSuccess) {
        FillEntry(fresh.front(), device);
        taken.Take(device.number);
        devices.splice(devices.end(), fresh);
      }
    } catch (const std::bad_alloc&) {
      result = StatusNoDeviceMemory;
    }
  }
  FirstEntries first;
  for (auto& entry : devices)
    first.try_emplace(static_cast<std::uint16_t>(entry.DeviceNumber), &entry);
  for (auto& entry : devices) CompleteEntry(entry, first);
  return result;
}

}  // namespace daq
