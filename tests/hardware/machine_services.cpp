#include "tests/hardware/machine_services.h"

namespace hardware_tests {

platform::InterruptVector MachineServices::GetVector(std::uint8_t vector) const {
  const sim::VectorEntry entry = machine_.Vector(vector);
  return platform::InterruptVector{entry.entry, entry.context};
}

void MachineServices::SetVector(std::uint8_t vector, platform::InterruptVector handler) {
  machine_.SetVector(vector, sim::VectorEntry{handler.entry, handler.context});
}

}  // namespace hardware_tests
