// The driver on the simulated machine: REZA.DAT in a temporary folder, the
// boards it lists on the bus, and the driver's platform services installed.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "daq/daq_driver.h"
#include "platform/files.h"
#include "platform/host/machine_ports.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"
#include "sim/machine.h"

namespace hardware_tests {

inline constexpr daq::Integer EmptyMark = -32768;

// A quiet laboratory, so every result is the level on its channel.
sim::Scenario QuietScenario();
// The quiet laboratory with the faults of one scenario line.
sim::Scenario QuietScenarioWith(const std::string& fault_line);

class DriverBench {
 public:
  // `sensor`, when given, is channel 0's signal instead of the tube.
  explicit DriverBench(const std::string& reza_dat, const sim::Scenario& scenario = QuietScenario(),
                       sim::AnalogSource* sensor = nullptr);
  ~DriverBench();
  DriverBench(const DriverBench&) = delete;
  DriverBench& operator=(const DriverBench&) = delete;

  sim::Machine& machine() { return machine_; }
  sim::InstalledHardware& hardware() { return hardware_; }

  // Lets emulated time pass, event by event, until `done` holds or `limit` is
  // reached; `after_each` sees every step. True when `done` came.
  template <typename Done, typename Step>
  bool WaitUntil(sim::Nanoseconds limit, Done done, Step after_each) {
    const sim::Nanoseconds deadline = machine_.Now() + limit;
    while (!done() && machine_.Now() < deadline) {
      machine_.IdleUntil(deadline);
      after_each();
    }
    return done();
  }

 private:
  static std::filesystem::path MakeFolder();

  std::filesystem::path folder_;
  platform::Files files_;
  sim::Machine machine_;
  sim::InstalledHardware hardware_;
  platform::MachinePorts services_;
};

}  // namespace hardware_tests
