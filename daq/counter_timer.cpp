// COT: loads one counter of a device's counter/timer.
#include <array>

#include "daq/board_registers.h"
#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

std::uint8_t LowByte(std::uint16_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t HighByte(std::uint16_t value) {
  return static_cast<std::uint8_t>(value >> 8);
}

// Counter modes 0, 1, 2 are the chip's modes 3 (square wave), 0 (pulse at
// terminal count) and 1 (retriggerable one-shot), loaded low byte then high.
constexpr std::array<std::uint8_t, 3> ChipControlWords = {54, 48, 50};

Integer ProgramChip(std::uint16_t chip, int counter, Integer mode, std::uint16_t count) {
  if (mode < 0 || mode > 2) return StatusCounterMode;
  auto& ports = platform::Ports();
  const int index = counter % 3;
  ports.OutByte(chip + ChipControl, static_cast<std::uint8_t>(index * 64 + ChipControlWords[mode]));
  ports.OutByte(chip + index, LowByte(count));
  ports.OutByte(chip + index, HighByte(count));
  return StatusSuccess;
}

// The timer counts in twos, so it takes half the count, as a signed number.
Integer ProgramIndexedTimer(std::uint16_t timer, Integer mode, std::uint16_t count) {
  if (mode != 0) return StatusCounterMode;
  auto& ports = platform::Ports();
  const auto value = static_cast<std::uint16_t>(static_cast<Integer>(count) / 2);
  ports.OutByte(timer, TimerHighIndex);
  ports.OutByte(timer, HighByte(value));
  ports.OutByte(timer, TimerLowIndex);
  ports.OutByte(timer, LowByte(value));
  return StatusSuccess;
}

struct ModuleWrite {
  std::uint16_t reg;
  std::uint16_t value;
};

Integer ProgramFiveCounterModule(const DeviceEntry& module, int counter, Integer mode,
                                 std::uint16_t count) {
  if (mode < 0 || mode > 2) return StatusCounterMode;
  const auto cmd = [](int low) {
    return ModuleWrite{ModuleCommand, static_cast<std::uint16_t>(0xFF00 | (low & 0xFF))};
  };
  const auto data = [](std::uint16_t value) { return ModuleWrite{ModuleData, value}; };
  const int m = 1 << counter;
  const int n = counter + 1;
  const auto half = static_cast<std::uint16_t>(static_cast<std::uint16_t>(count + 1) >> 1);
  const auto quarter = static_cast<std::uint16_t>(static_cast<std::uint16_t>(half + 1) >> 1);

  std::array<ModuleWrite, 10> writes{};
  std::size_t used = 0;
  if (mode == 0) {
    writes = {cmd(192 + m), cmd(n), data(3106), cmd(8 + n), data(quarter), cmd(96 + m)};
    used = 6;
  } else if (mode == 1) {
    writes = {cmd(192 + m), cmd(232 | m), cmd(n),     data(3138),   cmd(8 + n),
              data(4),      cmd(16 + n),  data(half), cmd(232 | m), cmd(96 + m)};
    used = 10;
  } else {
    writes = {cmd(192 + m), cmd(224 + n), cmd(n),     data(52322),  cmd(8 + n),
              data(4),      cmd(16 + n),  data(half), cmd(224 | m), cmd(96 + m)};
    used = 10;
  }
  // The module gives no useful answer to these writes; they are not checked.
  for (std::size_t i = 0; i < used; ++i) HostWriteWord(module, writes[i].reg, writes[i].value);
  return StatusSuccess;
}

Integer ProgramCounter(const ScanBlock& block) {
  const DeviceEntry& device = *block.Device;
  const DeviceType& type = DeviceTypeOf(device.TypeCode);
  const int counter = block.Channel;
  const std::uint16_t count = *block.CountWord;
  switch (type.Counter) {
    case CounterKind::Chip8253:
      return ProgramChip(device.BasePort + type.CounterOffset, counter, block.CounterMode, count);
    case CounterKind::ThreeChips:
      return ProgramChip(device.BasePort + type.CounterOffset * (counter / 3 + 1), counter,
                         block.CounterMode, count);
    case CounterKind::IndexedTimer:
      return ProgramIndexedTimer(device.BasePort + type.CounterOffset, block.CounterMode, count);
    case CounterKind::FiveCounterModule:
      return ProgramFiveCounterModule(device, counter, block.CounterMode, count);
    case CounterKind::None:
      break;
  }
  return StatusSuccess;
}

}  // namespace

Integer COT(std::uint16_t& count, Integer mode, Integer counter, Integer device) {
  ScanBlock& block = Driver().PolledBlock;
  block.Flags = FlagPolled;
  ReapFinished();
  if (FindActive(device) != nullptr) {
    // A failed command-driven AIN leaves its code here for the caller to see.
    return block.Error != 0 ? block.Error : StatusRequestInProgress;
  }
  int counter_number = counter;
  if (counter_number < 0) {
    block.Flags |= FlagRange;
    counter_number = -counter_number;
  }
  DeviceEntry* entry = FindDevice(device);
  if (entry == nullptr) return StatusNoSuchDevice;
  const DeviceType& type = DeviceTypeOf(entry->TypeCode);
  if (type.LastCounter && counter_number > *type.LastCounter) return StatusChannelRange;
  if (FindActive(device) != nullptr) return StatusRequestInProgress;

  block.Device = entry;
  block.CountWord = &count;
  block.CounterMode = mode;
  block.Remaining = 0;
  block.Control = 0;
  block.Error = 0;
  block.LastChannel = static_cast<std::uint16_t>(counter_number);
  // A range programs only its first counter, counter 0.
  block.FirstChannel = (block.Flags & FlagRange) != 0 ? 0 : block.LastChannel;
  block.Channel = block.FirstChannel;

  if ((type.TypeOperations & OperationCounter) == 0) return StatusNotSupported;
  return ProgramCounter(block);
}

}  // namespace daq
