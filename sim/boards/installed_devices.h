// The devices REZA.DAT lists, read by the board list's rules, so the
// simulated machine holds exactly what the driver will look for.
#pragma once

#include <string_view>
#include <vector>

#include "board_list/board_list.h"

namespace sim {

using InstalledDevice = board_list::DeviceLine;

// The accepted lines in file order; refused and comment lines are left out.
inline std::vector<InstalledDevice> ReadInstalledDevices(std::string_view reza_dat_text) {
  return board_list::AcceptedDevices(reza_dat_text);
}

}  // namespace sim
