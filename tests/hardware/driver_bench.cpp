#include "tests/hardware/driver_bench.h"

#include <cstdlib>
#include <variant>

#include "platform/services.h"

namespace hardware_tests {

sim::Scenario QuietScenario() {
  sim::Scenario scenario;
  scenario.noise = 0;
  scenario.reference_noise = 0;
  return scenario;
}

sim::Scenario QuietScenarioWith(const std::string& fault_line) {
  sim::Scenario scenario = QuietScenario();
  const auto parsed = sim::ParseScenario(fault_line);
  if (const auto* with_faults = std::get_if<sim::Scenario>(&parsed)) {
    scenario.faults = with_faults->faults;
  }
  return scenario;
}

std::filesystem::path DriverBench::MakeFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "gdl-hardware-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", {});
  return name;
}

DriverBench::DriverBench(const std::string& reza_dat, const sim::Scenario& scenario,
                         sim::AnalogSource* sensor)
    : folder_(MakeFolder()),
      files_(folder_),
      hardware_(sim::PopulateMachine(machine_, reza_dat, scenario, sensor)),
      services_(machine_) {
  files_.WriteAll("REZA.DAT", reza_dat);
  platform::Services services;
  services.files = &files_;
  services.ports = &services_;
  services.interrupts = &services_;
  platform::Install(services);
}

DriverBench::~DriverBench() {
  // A failed test may leave the driver configured; the next test starts afresh.
  daq::ARESTORE();
  platform::Install(platform::Services{});
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace hardware_tests
