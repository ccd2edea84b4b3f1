// The devices REZA.DAT lists, read with the same line rules as the driver, so
// the simulated machine holds what the driver will look for.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sim {

struct InstalledDevice {
  std::int16_t number = 0;
  std::int16_t host_number = 0;  // 0: on the bus itself
  std::uint16_t base_port = 0;
  std::uint16_t type_code = 255;
  std::int16_t irq_decimal = 0;  // key V read in decimal: a board's line
  std::int16_t irq_hex = 0;      // key V read in hexadecimal: a module's interrupt number
  std::int16_t dma_channel = 0;
};

// The accepted lines in file order; refused and comment lines are left out.
std::vector<InstalledDevice> ReadInstalledDevices(std::string_view reza_dat_text);

}  // namespace sim
