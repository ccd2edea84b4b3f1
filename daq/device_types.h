// What each board and module type code is to the driver, as data: one row
// per type (or run of types that behave alike) naming its operations and
// trigger modes, its analog registers or command protocol, its counter, its
// reset and power-on value, its module window and its service routines.
// Every driver file reads the row; none tests a type code itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace daq {

// Operation bits of a row's TypeOperations.
inline constexpr std::uint32_t OperationPolledInput = 1;
inline constexpr std::uint32_t OperationInterruptInput = 2;
inline constexpr std::uint32_t OperationCounter = 32768;
inline constexpr std::uint32_t OperationHostInterface = 0x80000000u;

// The bit of a trigger mode 0-5 in a row's TypeModes (mode 5 is 64, not 32).
std::uint32_t TriggerModeBit(int trigger_mode);

enum class AnalogFamily : std::uint8_t {
  None,
  Module,          // registers reached through a host interface
  CommandDriven,   // commands, a data buffer and an interrupt-level register
  RegisterDriven,  // control, status and result registers at P
};

enum class CounterKind : std::uint8_t {
  None,
  Chip8253,           // one 8253-style chip at BasePort + CounterOffset
  ThreeChips,         // a chip every CounterOffset ports from BasePort + CounterOffset
  IndexedTimer,       // an index and value register pair at BasePort + CounterOffset
  FiveCounterModule,  // behind a host interface
};

// The routine that serves an interrupt of a board found on its line.
enum class FamilyRoutine : std::uint8_t {
  None,
  CommandDriven,      // takes every result the board holds
  RegisterDriven,     // the analog section at P
  Multifunction,      // board status at the base, then the analog section
  HostMultifunction,  // as Multifunction, or a module behind it interrupted
  HostInterface,      // a module behind it interrupted
};

// The routine that serves a module's run when its host reports the module.
enum class ModuleRoutine : std::uint8_t {
  FinishRun,    // marks the run finished
  AnalogInput,  // takes the result and starts the next conversion
};

enum class ResetCaller { Init, Arestore };

// One step of a reset sequence; offsets are from BasePort, or module registers.
struct ResetStep {
  enum class Action : std::uint8_t {
    Write,         // Value to the port
    Read,          // the port read and the value dropped
    CounterChip,   // the 8253-style chip at the offset reset
    PowerOnValue,  // the entry's PowerOnValue to the first register pair
    HostWrite,     // Value to the module register
    HostRead,      // the module register read and the value dropped
    WaitUntilSet,  // the port read until one of the bits in Value is set
    SaveLevel,     // the bits in Value of the port kept in SavedLevel
    RestoreLevel,  // SavedLevel written to the port
    MaskLine,      // the device's line masked at the first controller
    UnmaskLine,    // and unmasked
  };
  Action Do;
  std::uint8_t Offset = 0;
  std::uint16_t Value = 0;
  std::optional<ResetCaller> OnlyFor = std::nullopt;
};

// The request check's limits; channel and gain code both count from 0.
struct RequestLimits {
  std::uint16_t LastChannel;
  std::uint16_t LargestGain;
};

struct DeviceType {
  std::uint8_t FirstType;
  std::uint8_t LastType;
  std::uint32_t TypeOperations = 0;  // operation bits above, and those of operations outside input
  std::uint32_t TypeModes = 0;       // trigger modes accepted by AIN and AINI
  AnalogFamily Analog = AnalogFamily::None;
  std::uint16_t AnalogOffset = 0;                      // P = BasePort + AnalogOffset
  std::optional<RequestLimits> Limits = std::nullopt;  // none: the check sets no limit
  // A channel range may also name one of the expansion blocks 64-71, 80-87,
  // 96-103, 112-119 by its last channel, and then starts at the block's first.
  bool ExpansionBlocks = false;
  std::uint8_t StatusErrorBits = 0x80;  // bits of the status at P+1 that mean error or overrun
  std::uint8_t StopChannelMask = 0;     // channel bits written back when the section stops
  // Status bit 6 set: the interrupt came from another part of the board.
  bool SharesInterrupt = false;
  CounterKind Counter = CounterKind::None;
  std::uint16_t CounterOffset = 0;
  std::optional<std::uint16_t> LastCounter = std::nullopt;  // none: COT sets no limit
  std::span<const ResetStep> Reset = {};
  std::uint16_t PowerOnValue = 0;  // a board's first register pair after its reset
  std::optional<std::uint16_t> WindowOffset = std::nullopt;  // a host interface's module window
  FamilyRoutine Service = FamilyRoutine::None;
  ModuleRoutine ModuleService = ModuleRoutine::FinishRun;
};

// The row of a type code; a code without one (or beyond 255, as a file may
// give) has no operations, no registers and nothing to reset.
const DeviceType& DeviceTypeOf(std::uint16_t type_code);

// Every row, in type-code order.
std::span<const DeviceType> DeviceTypes();

}  // namespace daq
