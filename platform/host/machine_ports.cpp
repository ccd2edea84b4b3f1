#include "platform/host/machine_ports.h"

namespace platform {

std::uint8_t MachinePorts::InByte(std::uint16_t port) {
  ++accesses_;
  return machine_.In(port);
}

void MachinePorts::OutByte(std::uint16_t port, std::uint8_t value) {
  ++accesses_;
  machine_.Out(port, value);
}

std::uint16_t MachinePorts::InWord(std::uint16_t port) {
  ++accesses_;
  return machine_.InWord(port);
}

void MachinePorts::OutWord(std::uint16_t port, std::uint16_t value) {
  ++accesses_;
  machine_.OutWord(port, value);
}

InterruptVector MachinePorts::GetVector(std::uint8_t vector) const {
  const sim::VectorEntry entry = machine_.Vector(vector);
  return InterruptVector{entry.entry, entry.context};
}

void MachinePorts::SetVector(std::uint8_t vector, InterruptVector handler) {
  machine_.SetVector(vector, sim::VectorEntry{handler.entry, handler.context});
}

}  // namespace platform
