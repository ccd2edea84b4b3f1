#include "daq/service_routines.h"

#include <array>

#include "daq/command_board.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "daq/scan_control.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

constexpr std::uint8_t OtherSourceBit = 0x40;  // an operation outside analog input interrupted
constexpr std::uint8_t BoardInterruptBit = 0x80;
constexpr std::uint8_t ModuleInterruptBit = 0x20;
constexpr std::uint8_t ConversionErrorBit = 0x80;
constexpr std::uint8_t ResultAvailableBit = 0x80;
constexpr std::uint16_t ModuleErrorBit = 0x8000;

ScanBlock* FindRun(const DeviceEntry& device) {
  for (auto& block : Driver().ActiveList) {
    if ((block.Flags & FlagInterruptDriven) != 0 && block.Device == &device) return &block;
  }
  return nullptr;
}

// Results beyond the count asked for are read from the board but never
// written: the caller's buffer holds exactly `count` words.
void StoreResult(ScanBlock& block, std::uint16_t result) {
  if (block.Remaining > 0) *block.Buffer = static_cast<Integer>(result);
  AdvanceChannel(block);
  --block.Remaining;
}

void MoveToNextWord(ScanBlock& block) {
  if (block.Remaining > 0) ++block.Buffer;
}

void Complete(ScanBlock& block) {
  block.Remaining = 0;
  ++*block.Completion;
  StopConversion(block);
  block.Flags = FlagFinished;
}

void Fail(ScanBlock& block, Integer status) {
  StopConversion(block);
  block.Error = status;
}

std::uint16_t ReadResultBytes(std::uint16_t low_port) {
  auto& ports = platform::Ports();
  const std::uint8_t low = ports.InByte(low_port);
  const std::uint8_t high = ports.InByte(low_port + 1);
  return static_cast<std::uint16_t>(high << 8 | low);
}

// Types 80-82 hold several results; the line stays masked while they are taken.
void ServeCommandDriven(DeviceEntry& device) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device);
  MaskAtMaster(device.IrqNumber);
  ScanBlock* block = (ports.InByte(p) & OtherSourceBit) == 0 ? FindRun(device) : nullptr;
  if (block != nullptr) {
    bool failed = false;
    do {
      if (const auto error = CommandBoardError(p)) {
        block->Error = *error;
        StopConversion(*block);
        failed = true;
        break;
      }
      // The board steps through a channel range itself.
      const std::uint16_t result = ports.InWord(p + 6);
      if (block->Remaining > 0) *block->Buffer = static_cast<Integer>(result);
      --block->Remaining;
      MoveToNextWord(*block);
    } while ((ports.InByte(p) & ResultAvailableBit) != 0 && block->Remaining > 0);
    if (!failed) {
      if (block->Remaining <= 0) {
        Complete(*block);
      } else if (block->TriggerMode == 0) {
        ports.OutByte(p, static_cast<std::uint8_t>(block->Control));
      }
    }
  }
  UnmaskAtMaster(device.IrqNumber);
}

void ServeRegisterDriven(DeviceEntry& device) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device);
  const std::uint16_t status_port = p + 1;
  const std::uint16_t type = device.TypeCode;
  const bool shares_interrupt = type == 0x91 || type == 0x92 || type == 0x95 || type == 0x96;
  std::uint8_t status = 0;
  if (shares_interrupt) {
    status = ports.InByte(status_port);
    if ((status & OtherSourceBit) != 0) return;
  }
  ScanBlock* block = FindRun(device);
  if (block == nullptr) return;
  if (!shares_interrupt) status = ports.InByte(status_port);
  if ((status & TraitsOf(type).StatusErrorBits) != 0) {
    Fail(*block, StatusConversionError);
    return;
  }
  StoreResult(*block, ReadResultBytes(p + 2));
  if (block->Remaining <= 0) {
    Complete(*block);
    return;
  }
  MoveToNextWord(*block);
  ports.OutByte(status_port, static_cast<std::uint8_t>(block->Channel));
  ports.OutByte(p, static_cast<std::uint8_t>(block->Control));
}

// The analog section of the multifunction boards, from the run lookup on.
void ServeMultifunctionAnalog(DeviceEntry& device, bool clear_start_first) {
  auto& ports = platform::Ports();
  const std::uint16_t base = device.BasePort;
  ScanBlock* block = FindRun(device);
  if (block == nullptr) return;
  if ((ports.InByte(base + 17) & ConversionErrorBit) != 0) {
    Fail(*block, StatusConversionError);
    return;
  }
  StoreResult(*block, ReadResultBytes(base + 18));
  if (block->Remaining <= 0) {
    Complete(*block);
    return;
  }
  MoveToNextWord(*block);
  ports.OutByte(base + 17, static_cast<std::uint8_t>(block->Channel));
  if (clear_start_first) ports.OutByte(base + 16, static_cast<std::uint8_t>(block->Control & ~1));
  ports.OutByte(base + 16, static_cast<std::uint8_t>(block->Control));
}

void ServeMultifunction(DeviceEntry& device) {
  auto& ports = platform::Ports();
  const std::uint8_t status = ports.InByte(device.BasePort);
  ports.OutByte(device.BasePort + 7, 0);
  if ((status & BoardInterruptBit) == 0) return;
  ServeMultifunctionAnalog(device, false);
}

ScanBlock* ModuleRunInSlot(const DeviceEntry& host) {
  const std::uint8_t slot = platform::Ports().InByte(host.BasePort + 2);
  for (auto& entry : Driver().DeviceList) {
    if (entry.Host != nullptr && entry.IrqNumber == slot) return FindActive(entry.DeviceNumber);
  }
  return nullptr;
}

void ServeHostMultifunction(DeviceEntry& device) {
  const std::uint8_t status = platform::Ports().InByte(device.BasePort);
  if ((status & BoardInterruptBit) == 0) return;
  if ((status & ModuleInterruptBit) != 0) {
    // A finished run takes no more results: its completion was counted once.
    ScanBlock* block = ModuleRunInSlot(device);
    if (block != nullptr && block->Flags != FlagFinished) ModuleService(*block);
    return;
  }
  ServeMultifunctionAnalog(device, true);
}

void ServeHostInterface(DeviceEntry& device) {
  ScanBlock* block = ModuleRunInSlot(device);
  if (block != nullptr && block->Flags != FlagFinished) ModuleService(*block);
}

void ServeNothing(DeviceEntry&) {}

void ServeAnalogModule(ScanBlock& block) {
  const DeviceEntry& module = *block.Device;
  std::uint16_t status = 0;
  if (const Integer access = HostReadWord(module, 0, status); access != StatusSuccess) {
    block.Error = access;
    return;
  }
  if ((status & ModuleErrorBit) != 0) {
    Fail(block, StatusConversionError);
    return;
  }
  std::uint16_t result = 0;
  const Integer access = HostReadWord(module, 2, result);
  if (block.Remaining > 0) *block.Buffer = static_cast<Integer>(result);
  if (access != StatusSuccess) {
    block.Error = access;
    return;
  }
  AdvanceChannel(block);
  --block.Remaining;
  // The module stops by itself after its last conversion.
  if (block.Remaining <= 0) {
    block.Remaining = 0;
    block.Flags = FlagFinished;
    ++*block.Completion;
    return;
  }
  MoveToNextWord(block);
  if (const Integer started =
          HostWriteWord(module, 0, static_cast<std::uint16_t>(block.Channel * 256 + block.Control));
      started != StatusSuccess) {
    block.Error = started;
    return;
  }
  if (const Integer read = HostReadWord(module, 0, status); read != StatusSuccess) {
    block.Error = read;
    return;
  }
  if ((status & ModuleErrorBit) != 0) Fail(block, StatusConversionError);
}

void FinishBlock(ScanBlock& block) {
  block.Flags = FlagFinished;
}
void ServeNoModule(ScanBlock&) {}

using FamilyRoutine = void (*)(DeviceEntry&);
using ModuleRoutine = void (*)(ScanBlock&);

// Indexed by the high four bits of the type code.
constexpr std::array<FamilyRoutine, 16> FamilyRoutines = {
    ServeNothing,       ServeNothing,        ServeNothing,           ServeNothing,
    ServeNothing,       ServeNothing,        ServeNothing,           ServeNothing,
    ServeCommandDriven, ServeRegisterDriven, ServeNothing,           ServeNothing,
    ServeMultifunction, ServeNothing,        ServeHostMultifunction, ServeHostInterface};

// Entries 3-6 belong to module operations outside analog input.
constexpr std::array<ModuleRoutine, 16> ModuleRoutines = {
    ServeAnalogModule, ServeAnalogModule, FinishBlock, ServeNoModule, ServeNoModule, ServeNoModule,
    ServeNoModule,     FinishBlock,       FinishBlock, FinishBlock,   FinishBlock,   FinishBlock,
    FinishBlock,       FinishBlock,       FinishBlock, FinishBlock};

}  // namespace

void FamilyService(DeviceEntry& device) {
  // A type code beyond 255 came from the file and belongs to no family.
  if (device.TypeCode > 255) return;
  FamilyRoutines[device.TypeCode >> 4](device);
}

void ModuleService(ScanBlock& block) {
  if (block.Device->TypeCode > 255) return;
  ModuleRoutines[block.Device->TypeCode >> 4](block);
}

}  // namespace daq
