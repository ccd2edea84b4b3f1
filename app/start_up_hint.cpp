#include "app/start_up_hint.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board_list/board_list.h"
#include "platform/program_exit.h"

namespace app {

namespace {

// The board the program drives is device 1.
constexpr std::int16_t kProgramDevice = 1;
// More than any board list holds; a larger file is not read through.
constexpr std::size_t kMostConfigurationBytes = 1 << 20;

// The first line of REZA.DAT that the driver refuses, or that leaves the
// program without its device; "" when every line is taken.
std::string ConfigurationProblem(const std::string& text) {
  board_list::TakenNumbers taken;
  board_list::DeviceLines lines(text);
  bool program_device = false;
  while (const auto line = lines.Next()) {
    const auto at = static_cast<std::size_t>(line->data() - text.data());
    const long number = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    const board_list::DeviceLine device = board_list::ReadDeviceLine(*line);
    const std::string where =
        "REZA.DAT line " + std::to_string(number) + ": device " + std::to_string(device.number);
    switch (board_list::Judge(device, taken)) {
      case board_list::Verdict::RepeatedNumber:
        return where + " is given a second time; each device needs its own number";
      case board_list::Verdict::NoBasePortOrType:
        return where + " lacks its base port (\\B=) or its type (\\T=)";
      case board_list::Verdict::Accepted:
        taken.Take(device.number);
        program_device = program_device || device.number == kProgramDevice;
        break;
    }
  }
  if (!program_device) return "REZA.DAT names no device 1, the board the program reads";
  return "";
}

}  // namespace

std::string StartUpHint(const std::filesystem::path& folder, int exit_status) {
  if (exit_status != platform::kExitFatalError) return "";
  std::error_code error;
  const std::filesystem::path configuration = folder / "REZA.DAT";
  if (!std::filesystem::exists(configuration, error)) {
    const std::string name = std::filesystem::absolute(folder, error).lexically_normal().string();
    return "REZA.DAT not found in " + name + "; `scripts/prepare-folder.sh " + name +
           "` makes a working folder";
  }
  std::ifstream in(configuration, std::ios::binary);
  std::string text(kMostConfigurationBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ConfigurationProblem(text);
}

}  // namespace app
