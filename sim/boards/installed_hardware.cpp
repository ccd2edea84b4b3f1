#include "sim/boards/installed_hardware.h"

#include <unordered_set>

#include <algorithm>

namespace sim {

namespace {

constexpr int kLines = 16;

std::optional<int> LineOf(const InstalledDevice& device) {
  if (device.irq_decimal <= 0 || device.irq_decimal >= kLines) return std::nullopt;
  return device.irq_decimal;
}

std::uint16_t MappedPorts(std::uint16_t base, std::uint16_t count) {
  return static_cast<std::uint16_t>(std::min<long>(count, 65536L - base));
}

}  // namespace

InstalledHardware::InstalledHardware(Machine& machine, std::string_view reza_dat_text,
                                     const Scenario& scenario, AnalogSource* sensor)
    : machine_(&machine),
      tube_(std::make_unique<SettlingTube>(machine, scenario)),
      wiring_(std::make_unique<InputWiring>(*tube_, sensor)),
      pacer_(std::make_unique<ExternalPacer>(machine, scenario.pacer_hertz)) {
  const std::vector<InstalledDevice> devices = ReadInstalledDevices(reza_dat_text);
  units_.reserve(devices.size());
  // Hosts go in before their modules, wherever the file lists them.
  for (const auto& device : devices) {
    if (device.host_number == 0) InstallOnBus(device, scenario);
  }
  for (const auto& device : devices) {
    if (device.host_number != 0) InstallModule(device, scenario);
  }
}

InstalledHardware::~InstalledHardware() {
  // All at once: one pass over the bus's table however many boards there are.
  std::unordered_set<const BusDevice*> boards;
  for (auto& unit : units_) {
    if (unit.register_board) {
      for (const BusDevice* device : unit.register_board->MappedDevices()) boards.insert(device);
    }
    if (unit.command_board) boards.insert(unit.command_board.get());
  }
  machine_->Unmap(boards);
}

std::unique_ptr<FaultSchedule> InstalledHardware::FaultsOf(const InstalledDevice& device,
                                                           const Scenario& scenario) {
  std::vector<Fault> faults;
  std::copy_if(scenario.faults.begin(), scenario.faults.end(), std::back_inserter(faults),
               [&](const Fault& fault) { return fault.device == device.number; });
  return std::make_unique<FaultSchedule>(std::move(faults));
}

void InstalledHardware::InstallOnBus(const InstalledDevice& device, const Scenario& scenario) {
  const BoardFamily* family = FindBoardFamily(device.type_code);
  if (family == nullptr) return;
  Unit unit{device, FaultsOf(device, scenario), nullptr, nullptr, nullptr, nullptr};
  const std::uint16_t ports = MappedPorts(device.base_port, family->port_count);
  if (family->kind == DeviceKind::RegisterBoard) {
    unit.register_board =
        std::make_unique<RegisterBoard>(*machine_, *family, *wiring_, *unit.faults, LineOf(device));
    RegisterBoard* board = unit.register_board.get();
    if (!board->PacedByCounter()) pacer_->Connect([board] { board->OnExternalPulse(); });
    board->MapOnto(device.base_port, ports);
  } else if (family->kind == DeviceKind::CommandBoard) {
    CommandBoard::Setup setup;
    setup.channel_mask = family->channel_mask;
    setup.largest_gain_code = family->largest_gain_code;
    setup.has_counter = !family->counters.empty();
    setup.level_at_power_on = static_cast<std::uint8_t>(LineOf(device).value_or(0) & 0x07);
    unit.command_board = std::make_unique<CommandBoard>(*machine_, *wiring_, *unit.faults, setup);
    CommandBoard* board = unit.command_board.get();
    pacer_->Connect([board] { board->OnExternalTrigger(); });
    machine_->Map(device.base_port, ports, *board);
  } else {
    return;  // a module needs a host
  }
  units_.push_back(std::move(unit));
}

void InstalledHardware::InstallModule(const InstalledDevice& device, const Scenario& scenario) {
  const BoardFamily* family = FindBoardFamily(device.type_code);
  Unit* host_unit = Find(device.host_number);
  if (family == nullptr || host_unit == nullptr || host_unit->register_board == nullptr) return;
  HostInterface* host = host_unit->register_board->Host();
  const BoardFamily* host_family = FindBoardFamily(host_unit->device.type_code);
  if (host == nullptr || host_family == nullptr || !host_family->window) return;
  Unit unit{device, FaultsOf(device, scenario), nullptr, nullptr, nullptr, nullptr};
  Module* module = nullptr;
  if (family->kind == DeviceKind::AnalogModule) {
    unit.analog_module = std::make_unique<AnalogModule>(
        *machine_, *wiring_, *unit.faults, family->channel_mask, family->largest_gain_code);
    AnalogModule* analog = unit.analog_module.get();
    pacer_->Connect([analog] { analog->OnPacingPulse(); });
    module = analog;
  } else if (family->kind == DeviceKind::CounterModule) {
    unit.counter_module = std::make_unique<CounterModule>(*machine_);
    module = unit.counter_module.get();
  } else {
    return;
  }
  // The module answers at its address as the host sees it, less the low byte
  // of the host's window port; the host reports its interrupts by key V.
  const auto window_port =
      static_cast<std::uint16_t>(host_unit->device.base_port + *host_family->window);
  const auto select = static_cast<std::uint8_t>((device.base_port - (window_port & 0xFF)) & 0xFF);
  host->AddModule(*module, select, static_cast<std::uint8_t>(device.irq_hex & 0xFF));
  units_.push_back(std::move(unit));
}

InstalledHardware::Unit* InstalledHardware::Find(int device_number) {
  for (auto& unit : units_) {
    if (unit.device.number == device_number) return &unit;
  }
  return nullptr;
}

RegisterBoard* InstalledHardware::RegisterBoardOf(int device_number) {
  Unit* unit = Find(device_number);
  return unit ? unit->register_board.get() : nullptr;
}

AnalogModule* InstalledHardware::AnalogModuleOf(int device_number) {
  Unit* unit = Find(device_number);
  return unit ? unit->analog_module.get() : nullptr;
}

CounterModule* InstalledHardware::CounterModuleOf(int device_number) {
  Unit* unit = Find(device_number);
  return unit ? unit->counter_module.get() : nullptr;
}

InstalledHardware PopulateMachine(Machine& machine, std::string_view reza_dat_text,
                                  const Scenario& scenario, AnalogSource* sensor) {
  return InstalledHardware(machine, reza_dat_text, scenario, sensor);
}

}  // namespace sim
