/*
 * Routes each port access on a board to the part that owns the offset. The constructor builds the
 * parts the family's row asks for, wires their pulses together and then fills a decode table,
 * which Read and Write consult before falling back to the board's own ports and latches.
 * Interrupts from the analog section and the host interface share one path, RaiseLine, while the
 * status byte is gathered from those parts when it is read.
 */
#include "sim/boards/register_board.h"

#include <algorithm>

namespace sim {

namespace {
constexpr std::uint16_t kSectionPorts = 4;
constexpr std::uint16_t kStatusPort = 0;
constexpr std::uint16_t kSelectPort = 2;
constexpr std::uint16_t kHostSetUpPort = 4;
constexpr std::uint16_t kAcknowledgePort = 7;

}  // namespace

// The parts must exist before DecodePorts runs, as it claims ports just for an analog section or
// host interface that was built. The listeners capture this, so the board must stay at its address
// while its parts can pulse.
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
    analog_->InterruptRequest().Connect([this] { RaiseLine(); });
    if (!chips_.empty()) chips_.front()->Output(0).Connect([this] { analog_->OnPacingPulse(); });
  }
  if (family.window) {
    host_ = std::make_unique<HostInterface>();
    host_->InterruptRequest().Connect([this] { RaiseLine(); });
  }
  DecodePorts();
}

void RegisterBoard::DecodePorts() {
  // Where parts overlap, the analog section comes first, then the chips in
  // order, then the module window.
  const auto claim = [this](std::uint16_t first, std::uint16_t count, Part part, int chip) {
    // Ports past the table's 32 entries are dropped. A section at 30 claims 30 and 31, as its
    // registers 0 and 1.
    const std::size_t end = std::min(std::size_t{first} + count, decoded_.size());
    for (std::size_t offset = first; offset < end; ++offset) {
      if (decoded_[offset].part != Part::Other) continue;
      decoded_[offset] = Decoded{part, static_cast<std::uint8_t>(chip),
                                 static_cast<std::uint16_t>(offset - first)};
    }
  };
  if (analog_) claim(*family_.analog, kSectionPorts, Part::Analog, 0);
  for (std::size_t index = 0; index < chips_.size(); ++index) {
    claim(family_.counters[index], kSectionPorts, Part::Chip, static_cast<int>(index));
  }
  if (host_) claim(*family_.window, HostInterface::kWindowPorts, Part::Window, 0);
}

void RegisterBoard::MapOnto(std::uint16_t base_port, std::uint16_t port_count) {
  // The comparison also keeps the subtraction below from wrapping. With 10 ports and the section
  // at 8, two ports are mapped instead of four.
  if (analog_ && *family_.analog < port_count) {
    const auto first = static_cast<std::uint16_t>(*family_.analog);
    const auto count = std::min(kSectionPorts, static_cast<std::uint16_t>(port_count - first));
    machine_.Map(static_cast<std::uint16_t>(base_port + first), count, *analog_);
  }
  machine_.Map(base_port, port_count, *this);
}

std::vector<const BusDevice*> RegisterBoard::MappedDevices() const {
  if (analog_) return {this, analog_.get()};
  return {this};
}

void RegisterBoard::RaiseLine() {
  // A board with no jumper requests nothing from the machine, yet BoardStatus still shows the
  // interrupt pending.
  if (irq_line_) machine_.RequestInterrupt(*irq_line_);
}

void RegisterBoard::OnExternalPulse() {
  if (analog_ && chips_.empty()) analog_->OnPacingPulse();
}

std::uint8_t RegisterBoard::BoardStatus() const {
  std::uint8_t status = 0;
  if (analog_ && analog_->InterruptPending()) status |= kInterruptPending;
  // A module interrupt sets both bits, 0xA0, and the host's error bit makes that 0xB0.
  if (host_ && host_->ModuleInterruptPending()) status |= kInterruptPending | kModuleInterrupt;
  if (host_ && host_->ErrorBit()) status |= kHostError;
  return status;
}

std::uint8_t RegisterBoard::Read(std::uint16_t offset) {
  const Decoded decoded = DecodedAt(offset);
  switch (decoded.part) {
    case Part::Analog:
      return analog_->Read(decoded.reg);
    case Part::Chip:
      return chips_[decoded.chip]->Read(decoded.reg);
    case Part::Window:
      return host_->ReadWindow(decoded.reg);
    case Part::Other:
      break;
  }
  if (family_.board_status && offset == kStatusPort) return BoardStatus();
  if (host_ && offset == kSelectPort) return host_->TakeInterruptingModule();
  return offset < latches_.size() ? latches_[offset] : 0xFF;
}

void RegisterBoard::Write(std::uint16_t offset, std::uint8_t value) {
  const Decoded decoded = DecodedAt(offset);
  switch (decoded.part) {
    case Part::Analog:
      analog_->Write(decoded.reg, value);
      return;
    case Part::Chip:
      chips_[decoded.chip]->Write(decoded.reg, value);
      return;
    case Part::Window:
      host_->WriteWindow(decoded.reg, value);
      return;
    case Part::Other:
      break;
  }
  // These tests do not return, so a write that acts on the host or the section is latched as well:
  // a value written to base+4 reads back from there.
  if (family_.board_status && offset == kAcknowledgePort && analog_)
    analog_->AcknowledgeInterrupt();
  if (host_ && offset == kSelectPort) host_->Select(value);
  if (host_ && offset == kHostSetUpPort) host_->ClearError();
  if (offset < latches_.size()) latches_[offset] = value;
}

}  // namespace sim
