// INIT: the configuration, the interrupt vectors, the host interfaces and a
// reset of every device.
#include "daq/board_registers.h"
#include "daq/configuration_file.h"
#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/device_reset.h"
#include "daq/device_types.h"
#include "daq/interrupt_handlers.h"
#include "platform/files.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

// Clears the interface's registers, gives it its own base address and
// powers it on.
void SetUpHostInterface(const DeviceEntry& host) {
  auto& ports = platform::Ports();
  const std::uint16_t base = host.BasePort;
  for (std::uint16_t offset = 0; offset < HostAddressLow; ++offset) ports.OutByte(base + offset, 0);
  ports.OutByte(base + HostAddressLow, static_cast<std::uint8_t>(base & 0xFF));
  ports.OutByte(base + HostAddressHigh, static_cast<std::uint8_t>(base >> 8));
  for (std::uint16_t offset = HostAddressHigh + 1; offset <= InterruptAcknowledge; ++offset) {
    ports.OutByte(base + offset, 0);
  }
  ports.InByte(base + SlotSelect);
  ports.OutByte(base + PowerOnLow, static_cast<std::uint8_t>(host.PowerOnValue & 0xFF));
  ports.OutByte(base + PowerOnHigh, static_cast<std::uint8_t>(host.PowerOnValue >> 8));
}

}  // namespace

Integer INIT(const char* file_name) {
  if (file_name == nullptr) return StatusFileNotOpened;
  const auto text = platform::Folder().ReadAll(file_name);
  if (!text) return StatusFileNotOpened;
  if (const Integer status = ReadConfiguration(*text); status != StatusSuccess) return status;

  auto& driver = Driver();
  if (driver.HandlersInstalled == 0) {
    InstallHandlers();
    driver.HandlersInstalled = -1;
  }
  for (const auto& entry : driver.DeviceList) {
    if ((DeviceTypeOf(entry.TypeCode).TypeOperations & OperationHostInterface) != 0) {
      SetUpHostInterface(entry);
    }
  }
  for (auto& entry : driver.DeviceList) ResetDevice(entry, ResetCaller::Init);
  return StatusSuccess;
}

}  // namespace daq
