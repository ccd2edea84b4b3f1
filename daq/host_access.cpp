#include "daq/host_access.h"

#include "daq/board_registers.h"
#include "platform/interrupts.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

constexpr std::uint8_t HostErrorBit = 0x10;

// The slot selection and the window accesses must not be split by a service
// routine's own module access. The flag is given back as found, so a call
// from a service routine does not open it to further interrupts.
class InterruptsHeldOff {
 public:
  InterruptsHeldOff() : were_enabled_(platform::Vectors().InterruptsEnabled()) {
    platform::Vectors().DisableInterrupts();
  }
  ~InterruptsHeldOff() {
    if (were_enabled_) platform::Vectors().EnableInterrupts();
  }
  InterruptsHeldOff(const InterruptsHeldOff&) = delete;
  InterruptsHeldOff& operator=(const InterruptsHeldOff&) = delete;

 private:
  bool were_enabled_;
};

std::uint8_t LowByte(std::uint16_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t HighByte(std::uint16_t value) {
  return static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

Integer HostWriteWord(const DeviceEntry& module, std::uint16_t reg, std::uint16_t value) {
  if (module.Host == nullptr) return StatusHostError;
  const std::uint16_t host = module.Host->BasePort;
  const std::uint16_t window = module.Host->WindowPort + reg;
  auto& ports = platform::Ports();
  std::uint8_t first_status = 0;
  std::uint8_t second_status = 0;
  {
    InterruptsHeldOff held_off;
    ports.OutByte(host + SlotSelect, LowByte(module.WindowPort));
    ports.OutByte(window + WindowHighByte, HighByte(value));
    first_status = ports.InByte(host + BoardStatus);
    ports.OutByte(window, LowByte(value));
    second_status = ports.InByte(host + BoardStatus);
  }
  return ((first_status | second_status) & HostErrorBit) != 0 ? StatusHostError : StatusSuccess;
}

Integer HostReadWord(const DeviceEntry& module, std::uint16_t reg, std::uint16_t& destination) {
  if (module.Host == nullptr) return StatusHostError;
  const std::uint16_t host = module.Host->BasePort;
  const std::uint16_t window = module.Host->WindowPort + reg;
  auto& ports = platform::Ports();
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  std::uint8_t first_status = 0;
  std::uint8_t second_status = 0;
  {
    InterruptsHeldOff held_off;
    ports.OutByte(host + SlotSelect, LowByte(module.WindowPort));
    high = ports.InByte(window + WindowHighByte);
    first_status = ports.InByte(host + BoardStatus);
    low = ports.InByte(window);
    second_status = ports.InByte(host + BoardStatus);
  }
  destination = static_cast<std::uint16_t>(high << 8 | low);
  return ((first_status | second_status) & HostErrorBit) != 0 ? StatusHostError : StatusSuccess;
}

}  // namespace daq
