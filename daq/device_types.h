// What each board and module type code supports, as data: the operation and
// trigger-mode masks and one row of limits, offsets and families per type.
#pragma once

#include <array>
#include <cstdint>

namespace daq {

inline constexpr std::uint32_t OperationPolledInput = 1;
inline constexpr std::uint32_t OperationInterruptInput = 2;
inline constexpr std::uint32_t OperationCounter = 32768;
inline constexpr std::uint32_t OperationHostInterface = 0x80000000u;

// Masks indexed by type code; a type code read from the file beyond 255 has
// no entry and so supports nothing.
extern const std::array<std::uint32_t, 256> TypeOperations;
extern const std::array<std::uint32_t, 256> TypeModes;

std::uint32_t OperationsOf(std::uint16_t type_code);
std::uint32_t ModesOf(std::uint16_t type_code);
// The TypeModes bit of a trigger mode 0-5 (mode 5 is 64, not 32).
std::uint32_t TriggerModeBit(int trigger_mode);

enum class AnalogFamily : std::uint8_t {
  None,
  Module,          // 00-05, 10-13: registers reached through a host interface
  CommandDriven,   // 80-82
  RegisterDriven,  // 90-96, C0, C1, C8, C9, D0, E0-E2, E8-EA
};

enum class CounterKind : std::uint8_t {
  None,
  Chip8253,           // one 8253-style chip at BasePort + CounterOffset
  ThreeChips,         // B0: a chip every 4 ports from BasePort + 4
  IndexedTimer,       // A3, A4: register pair at BasePort + 3
  FiveCounterModule,  // 70: behind a host interface
};

struct TypeTraits {
  AnalogFamily Analog = AnalogFamily::None;
  std::uint16_t AnalogOffset = 0;  // P = BasePort + AnalogOffset
  bool HasRequestLimits = false;
  std::uint16_t LastChannel = 0;
  std::uint16_t LargestGain = 0;
  std::uint8_t StatusErrorBits = 0x80;  // bits of P+1 that mean error or overrun
  std::uint8_t StopChannelMask = 0;     // register-driven: channel bits kept on stop
  CounterKind Counter = CounterKind::None;
  std::uint16_t CounterOffset = 0;
  std::uint16_t LastCounter = 0;
  bool HasCounterLimit = false;
};

const TypeTraits& TraitsOf(std::uint16_t type_code);

inline bool IsCommandDriven(std::uint16_t type_code) {
  return TraitsOf(type_code).Analog == AnalogFamily::CommandDriven;
}

}  // namespace daq
