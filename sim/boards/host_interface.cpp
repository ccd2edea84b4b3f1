#include "sim/boards/host_interface.h"

#include <algorithm>

namespace sim {

void HostInterface::AddModule(Module& module, std::uint8_t select, std::uint8_t interrupt_number) {
  slots_.push_back(Slot{&module, select, interrupt_number});
  module.InterruptRequest().Connect([this, interrupt_number] {
    if (std::find(pending_.begin(), pending_.end(), interrupt_number) == pending_.end()) {
      pending_.push_back(interrupt_number);
    }
    interrupt_request_.Pulse();
  });
  module.HostErrorRequest().Connect([this] { error_ = true; });
}

void HostInterface::Select(std::uint8_t value) {
  selected_ = value;
  read_latch_ = {};
}

Module* HostInterface::Selected() const {
  if (!selected_) return nullptr;
  for (const Slot& slot : slots_) {
    if (slot.select == *selected_) return slot.module;
  }
  return nullptr;
}

std::uint8_t HostInterface::ReadWindow(int offset) {
  Module* module = Selected();
  if (module == nullptr || offset < 0 || offset >= kWindowPorts) return 0xFF;
  if (read_latch_[offset]) {
    const std::uint8_t byte = *read_latch_[offset];
    read_latch_[offset].reset();
    return byte;
  }
  const int reg = offset & ~1;
  const std::uint16_t word = module->ReadRegister(reg);
  const bool high = (offset & 1) != 0;
  read_latch_[reg + (high ? 0 : 1)] = static_cast<std::uint8_t>(high ? word & 0xFF : word >> 8);
  return static_cast<std::uint8_t>(high ? word >> 8 : word & 0xFF);
}

void HostInterface::WriteWindow(int offset, std::uint8_t value) {
  Module* module = Selected();
  if (module == nullptr || offset < 0 || offset >= kWindowPorts) return;
  if (offset & 1) {
    write_latch_[offset] = value;
    return;
  }
  const std::uint16_t word = static_cast<std::uint16_t>(value | (write_latch_[offset + 1] << 8));
  write_latch_[offset + 1] = 0;
  module->WriteRegister(offset, word);
}

std::uint8_t HostInterface::TakeInterruptingModule() {
  if (pending_.empty()) return 0;
  const std::uint8_t number = pending_.front();
  pending_.erase(pending_.begin());
  return number;
}

}  // namespace sim
