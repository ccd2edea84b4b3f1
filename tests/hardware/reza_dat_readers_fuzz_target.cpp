#include "tests/hardware/reza_dat_readers_fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "daq/configuration_file.h"
#include "daq/device_records.h"
#include "sim/boards/installed_devices.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "REZA.DAT readers disagree: %s\n", what);
  std::abort();
}

void RequireSameDevice(const daq::DeviceEntry& configured, const sim::InstalledDevice& installed) {
  Require(configured.DeviceNumber == installed.number, "device number");
  Require(configured.HostNumber == installed.host_number, "host number");
  Require(configured.BasePort == installed.base_port, "base port");
  Require(configured.TypeCode == installed.type_code, "type code");
  Require(configured.IrqLine == installed.irq_hex, "interrupt line");
  // The driver gives a module the hexadecimal reading of V as its number.
  const auto irq_number = installed.host_number != 0 ? installed.irq_hex : installed.irq_decimal;
  Require(configured.IrqNumber == irq_number, "interrupt number");
  Require(configured.DmaChannel == installed.dma_channel, "DMA channel");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto& configured = daq::Driver().DeviceList;
  configured.clear();
  daq::ReadConfiguration(text);
  const std::vector<sim::InstalledDevice> installed = sim::ReadInstalledDevices(text);
  Require(configured.size() == installed.size(), "number of devices");
  auto entry = configured.begin();
  for (const auto& device : installed) RequireSameDevice(*entry++, device);
  configured.clear();
  return 0;
}
