// A machine with the hardware of a REZA.DAT text, for tests that step
// emulated time and talk to the boards through the bus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"
#include "sim/machine.h"

namespace sim::testing {

// A quiet laboratory: no noise, so results are the levels themselves.
inline Scenario QuietScenario() {
  Scenario scenario;
  scenario.noise = 0;
  scenario.reference_noise = 0;
  return scenario;
}

class SimBench {
 public:
  explicit SimBench(const std::string& reza_dat, const Scenario& scenario = QuietScenario())
      : hardware_(PopulateMachine(machine_, reza_dat, scenario)) {}

  Machine& machine() { return machine_; }
  InstalledHardware& hardware() { return hardware_; }

  std::uint8_t In(std::uint16_t port) { return machine_.In(port); }
  void Out(std::uint16_t port, std::uint8_t value) { machine_.Out(port, value); }

  void AdvanceTo(Nanoseconds time) {
    while (machine_.Now() < time) machine_.IdleUntil(time);
  }
  void Advance(Nanoseconds span) { AdvanceTo(machine_.Now() + span); }

  // Counts the interrupts of `line` and runs `service` in each before the
  // end-of-interrupt command; the line is unmasked.
  void CountInterrupts(int line, std::function<void()> service = {}) {
    line_ = line;
    service_ = std::move(service);
    const auto vector = static_cast<std::uint8_t>(line < 8 ? 8 + line : 112 + line - 8);
    machine_.SetVector(vector, VectorEntry{&SimBench::OnInterrupt, this});
    if (line < 8) {
      Out(0x21, static_cast<std::uint8_t>(In(0x21) & ~(1u << line)));
    } else {
      Out(0x21, static_cast<std::uint8_t>(In(0x21) & ~0x04u));
      Out(0xA1, static_cast<std::uint8_t>(In(0xA1) & ~(1u << (line - 8))));
    }
  }
  const std::vector<Nanoseconds>& interrupt_times() const { return interrupt_times_; }

 private:
  static void OnInterrupt(void* context) {
    auto* bench = static_cast<SimBench*>(context);
    bench->interrupt_times_.push_back(bench->machine_.Now());
    if (bench->service_) bench->service_();
    if (bench->line_ >= 8) bench->Out(0xA0, 0x20);
    bench->Out(0x20, 0x20);
  }

  Machine machine_;
  InstalledHardware hardware_;
  int line_ = 0;
  std::function<void()> service_;
  std::vector<Nanoseconds> interrupt_times_;
};

}  // namespace sim::testing
