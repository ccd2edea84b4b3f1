#include "sim/boards/register_board.h"

namespace sim {

namespace {
constexpr std::uint16_t kSectionPorts = 4;
constexpr std::uint16_t kStatusPort = 0;
constexpr std::uint16_t kSelectPort = 2;
constexpr std::uint16_t kHostSetUpPort = 4;
constexpr std::uint16_t kAcknowledgePort = 7;

bool Within(std::uint16_t offset, std::uint16_t first, std::uint16_t count) {
  return offset >= first && offset - first < count;
}
}  // namespace

RegisterBoard::RegisterBoard(Machine& machine, const BoardFamily& family, AnalogSource& source,
                             FaultSchedule& faults, std::optional<int> irq_line)
    : machine_(machine), family_(family), irq_line_(irq_line), latches_(family.port_count, 0) {
  for (std::size_t index = 0; index < family.counters.size(); ++index) {
    chips_.push_back(std::make_unique<Counter8253>(machine_));
  }
  if (family.analog) {
    AnalogSection::Setup setup;
    setup.channel_mask = family.channel_mask;
    setup.overrun_bit = family.overrun_bit;
    analog_ = std::make_unique<AnalogSection>(machine_, source, faults, setup);
    analog_->InterruptRequest().Connect([this] {
      analog_interrupt_ = true;
      RaiseLine();
    });
    if (!chips_.empty()) chips_.front()->Output(0).Connect([this] { analog_->OnPacingPulse(); });
  }
  if (family.window) {
    host_ = std::make_unique<HostInterface>();
    host_->InterruptRequest().Connect([this] { RaiseLine(); });
  }
}

void RegisterBoard::RaiseLine() {
  if (irq_line_) machine_.RequestInterrupt(*irq_line_);
}

void RegisterBoard::OnExternalPulse() {
  if (analog_ && chips_.empty()) analog_->OnPacingPulse();
}

std::uint8_t RegisterBoard::BoardStatus() const {
  std::uint8_t status = 0;
  if (analog_interrupt_) status |= kInterruptPending;
  if (host_ && host_->ModuleInterruptPending()) status |= kInterruptPending | kModuleInterrupt;
  if (host_ && host_->ErrorBit()) status |= kHostError;
  return status;
}

std::uint8_t RegisterBoard::Read(std::uint16_t offset) {
  if (analog_ && Within(offset, *family_.analog, kSectionPorts)) {
    const auto reg = static_cast<std::uint16_t>(offset - *family_.analog);
    if (reg == 3) analog_interrupt_ = false;  // the result is taken
    return analog_->Read(reg);
  }
  for (std::size_t index = 0; index < chips_.size(); ++index) {
    if (Within(offset, family_.counters[index], kSectionPorts)) {
      return chips_[index]->Read(static_cast<std::uint16_t>(offset - family_.counters[index]));
    }
  }
  if (host_ && Within(offset, *family_.window, HostInterface::kWindowPorts)) {
    return host_->ReadWindow(offset - *family_.window);
  }
  if (family_.board_status && offset == kStatusPort) return BoardStatus();
  if (host_ && offset == kSelectPort) return host_->TakeInterruptingModule();
  return offset < latches_.size() ? latches_[offset] : 0xFF;
}

void RegisterBoard::Write(std::uint16_t offset, std::uint8_t value) {
  if (analog_ && Within(offset, *family_.analog, kSectionPorts)) {
    const auto reg = static_cast<std::uint16_t>(offset - *family_.analog);
    if (reg == 0) analog_interrupt_ = false;
    analog_->Write(reg, value);
    return;
  }
  for (std::size_t index = 0; index < chips_.size(); ++index) {
    if (Within(offset, family_.counters[index], kSectionPorts)) {
      chips_[index]->Write(static_cast<std::uint16_t>(offset - family_.counters[index]), value);
      return;
    }
  }
  if (host_ && Within(offset, *family_.window, HostInterface::kWindowPorts)) {
    host_->WriteWindow(offset - *family_.window, value);
    return;
  }
  if (family_.board_status && offset == kAcknowledgePort) analog_interrupt_ = false;
  if (host_ && offset == kSelectPort) host_->Select(value);
  if (host_ && offset == kHostSetUpPort) host_->ClearError();
  if (offset < latches_.size()) latches_[offset] = value;
}

}  // namespace sim
