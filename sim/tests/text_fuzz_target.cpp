#include "sim/tests/text_fuzz_target.h"

#include <string_view>
#include <variant>

#include "sim/boards/installed_devices.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"
#include "sim/machine.h"

namespace sim::testing {

namespace {

std::string_view TakePart(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return part;
}

}  // namespace

void RunTextFuzzInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view reza_dat = TakePart(input);
  const std::string_view scenario_text = TakePart(input);
  sim::ParseRecordedSignal(scenario_text);
  const auto parsed = ParseScenario(scenario_text);
  const Scenario scenario =
      std::holds_alternative<Scenario>(parsed) ? std::get<Scenario>(parsed) : Scenario{};
  const auto devices = ReadInstalledDevices(reza_dat);
  Machine machine;
  InstalledHardware hardware = PopulateMachine(machine, reza_dat, scenario);
  hardware.Introduce();
  // Each pair of bytes picks a device, a port offset and an access.
  for (std::size_t at = 0; at + 1 < input.size() && !devices.empty(); at += 2) {
    const auto pick = static_cast<std::uint8_t>(input[at]);
    const auto value = static_cast<std::uint8_t>(input[at + 1]);
    const auto port =
        static_cast<std::uint16_t>(devices[pick % devices.size()].base_port + (pick >> 3) % 32);
    if (pick & 0x04) {
      machine.Out(port, value);
    } else {
      machine.In(port);
    }
    if ((value & 0x0F) == 0) machine.IdleUntil(machine.Now() + 50 * kMillisecond);
  }
  machine.IdleUntil(machine.Now() + 100 * kMillisecond);
}

}  // namespace sim::testing
