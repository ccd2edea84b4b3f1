// The simulated machine's plug-in hardware: one model per device that
// REZA.DAT lists, the settling tube (or a real sensor's signal) wired to
// channel 0 of every analog input, and the laboratory pacer on the trigger inputs that no on-board
// counter drives. Types the models do not cover stay off the bus (their ports read 0xFF, as an
// empty slot would).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "sim/boards/analog_module.h"
#include "sim/boards/command_board.h"
#include "sim/boards/counter_module.h"
#include "sim/boards/external_pacer.h"
#include "sim/boards/fault_schedule.h"
#include "sim/boards/installed_devices.h"
#include "sim/boards/register_board.h"
#include "sim/instrument/input_wiring.h"
#include "sim/instrument/scenario.h"
#include "sim/instrument/settling_tube.h"
#include "sim/machine.h"

namespace sim {

class InstalledHardware {
 public:
  // `sensor`, when given, is channel 0's signal instead of the simulated tube.
  InstalledHardware(Machine& machine, std::string_view reza_dat_text, const Scenario& scenario,
                    AnalogSource* sensor = nullptr);
  ~InstalledHardware();
  InstalledHardware(InstalledHardware&&) = default;
  InstalledHardware& operator=(InstalledHardware&&) = delete;

  void Introduce() { tube_->Introduce(); }
  // Sees every conversion of channel 0, from every board.
  void TapSensor(InputWiring::Tap tap) { wiring_->SetTap(std::move(tap)); }

  // The model of a configured device, or nullptr when it is of another kind
  // or was not installed.
  RegisterBoard* RegisterBoardOf(int device_number);
  AnalogModule* AnalogModuleOf(int device_number);
  CounterModule* CounterModuleOf(int device_number);

 private:
  struct Unit {
    InstalledDevice device;
    std::unique_ptr<FaultSchedule> faults;
    std::unique_ptr<RegisterBoard> register_board;
    std::unique_ptr<CommandBoard> command_board;
    std::unique_ptr<AnalogModule> analog_module;
    std::unique_ptr<CounterModule> counter_module;
  };

  void InstallOnBus(const InstalledDevice& device, const Scenario& scenario);
  void InstallModule(const InstalledDevice& device, const Scenario& scenario);
  Unit* Find(int device_number);
  std::unique_ptr<FaultSchedule> FaultsOf(const InstalledDevice& device, const Scenario& scenario);

  Machine* machine_;
  std::unique_ptr<SettlingTube> tube_;
  std::unique_ptr<InputWiring> wiring_;
  std::unique_ptr<ExternalPacer> pacer_;
  std::vector<Unit> units_;
};

// Maps every board REZA.DAT lists onto the machine's bus.
InstalledHardware PopulateMachine(Machine& machine, std::string_view reza_dat_text,
                                  const Scenario& scenario, AnalogSource* sensor = nullptr);

}  // namespace sim
