/*
 * Takes the results of interrupt-driven runs, one interrupt at a time, and keeps each run going
 * until its count is used up. FamilyService picks a routine by the row of the interrupting device;
 * that routine reads the board's status, looks up the run in the driver's active list, stores the
 * result through the block and starts the next conversion or ends the run. Boards that host
 * modules hand a module's interrupt on to ModuleService. The scan block is the state shared with
 * the calling program: a run ends here by being flagged finished or by having Error set, and its
 * block is left in the list for other code to remove.
 */
#include "daq/service_routines.h"

#include "daq/board_registers.h"
#include "daq/command_board.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "daq/scan_control.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

// Tested in the command port of the command-driven boards and in the analog status of boards that
// share their interrupt.
constexpr std::uint8_t OtherSourceBit = 0x40;  // an operation outside analog input interrupted
constexpr std::uint8_t BoardInterruptBit = 0x80;
constexpr std::uint8_t ModuleInterruptBit = 0x20;
// Has the value of the bits above and below it but belongs to another register: this one is tested
// in the analog status, BoardInterruptBit in the board status and ResultAvailableBit in the
// command port.
constexpr std::uint8_t ConversionErrorBit = 0x80;
constexpr std::uint8_t ResultAvailableBit = 0x80;
constexpr std::uint16_t ModuleErrorBit = 0x8000;

// Matches the device by address, so an entry of the device list must not move while a run points
// to it. Null means no interrupt-driven run is listed, and callers then take no result.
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

// The pointer moves only if another result is wanted, so it never leaves the caller's buffer. With
// a count of 2 the first result leaves Remaining at 1 and moves to the second word; the second
// leaves it at 0 and the pointer stays.
void MoveToNextWord(ScanBlock& block) {
  if (block.Remaining > 0) ++block.Buffer;
}

// Remaining can be -1 here, when the count given was 0, and is brought back to 0. The caller's
// counter is incremented, not set, so it shows completions on top of its starting value. Assigning
// Flags as a whole drops the range and interrupt bits, so the flag comes after the last use of the
// block.
void Complete(ScanBlock& block) {
  block.Remaining = 0;
  ++*block.Completion;
  StopConversion(block);
  block.Flags = FlagFinished;
}

// Neither flags the run finished nor counts a completion. The block stays listed with its error,
// which IOKIL returns when it releases the block.
void Fail(ScanBlock& block, Integer status) {
  StopConversion(block);
  block.Error = status;
}

// The analog section's result, low byte then high byte.
std::uint16_t ReadResult(platform::IoPorts& ports, std::uint16_t p) {
  const std::uint8_t low = ports.InByte(p + ResultLow);
  const std::uint8_t high = ports.InByte(p + ResultHigh);
  // Low byte 0x34 and high byte 0x12 give 0x1234.
  return static_cast<std::uint16_t>(high << 8 | low);
}

// Types 80-82 hold several results; the line stays masked while they are taken.
void ServeCommandDriven(DeviceEntry& device, const DeviceType& type) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device, type);
  MaskAtMaster(device.IrqNumber);
  // An interrupt from another source leaves the block null, and the routine then does nothing but
  // open the line again.
  ScanBlock* block =
      (ports.InByte(p + BoardCommand) & OtherSourceBit) == 0 ? FindRun(device) : nullptr;
  if (block != nullptr) {
    bool failed = false;
    // The first result is taken on the strength of the interrupt itself; further ones only while
    // the board shows one available and the count is not used up. The error check comes before
    // each read, so a bad conversion is not stored.
    do {
      if (const auto error = CommandBoardError(p)) {
        block->Error = *error;
        StopConversion(*block);
        failed = true;
        break;
      }
      // The board steps through a channel range itself.
      const std::uint16_t result = ports.InWord(p + ResultWord);
      if (block->Remaining > 0) *block->Buffer = static_cast<Integer>(result);
      --block->Remaining;
      MoveToNextWord(*block);
    } while ((ports.InByte(p + BoardCommand) & ResultAvailableBit) != 0 && block->Remaining > 0);
    if (!failed) {
      if (block->Remaining <= 0) {
        Complete(*block);
      } else if (block->TriggerMode == 0) {
        ports.OutByte(p + BoardCommand, static_cast<std::uint8_t>(block->Control));
      }
    }
  }
  // Reached on every path, also after a stop has masked the line, so the line is open when the
  // routine returns.
  UnmaskAtMaster(device.IrqNumber);
}

void ServeRegisterDriven(DeviceEntry& device, const DeviceType& type) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device, type);
  std::uint8_t status = 0;
  // On a shared interrupt the status has to be read before the run is looked up, because it tells
  // whether analog input interrupted at all. Other types read it once a run is found, so without
  // one no port is touched.
  if (type.SharesInterrupt) {
    status = ports.InByte(p + AnalogStatus);
    if ((status & OtherSourceBit) != 0) return;
  }
  ScanBlock* block = FindRun(device);
  if (block == nullptr) return;
  if (!type.SharesInterrupt) status = ports.InByte(p + AnalogStatus);
  if ((status & type.StatusErrorBits) != 0) {
    Fail(*block, StatusConversionError);
    return;
  }
  StoreResult(*block, ReadResult(ports, p));
  if (block->Remaining <= 0) {
    Complete(*block);
    return;
  }
  MoveToNextWord(*block);
  // The next channel must be selected before the control write, which starts its conversion.
  ports.OutByte(p + AnalogChannel, static_cast<std::uint8_t>(block->Channel));
  ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block->Control));
}

// The analog section of the multifunction boards, from the run lookup on.
void ServeMultifunctionAnalog(DeviceEntry& device, const DeviceType& type, bool clear_start_first) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device, type);
  ScanBlock* block = FindRun(device);
  if (block == nullptr) return;
  if ((ports.InByte(p + AnalogStatus) & ConversionErrorBit) != 0) {
    Fail(*block, StatusConversionError);
    return;
  }
  StoreResult(*block, ReadResult(ports, p));
  if (block->Remaining <= 0) {
    Complete(*block);
    return;
  }
  MoveToNextWord(*block);
  ports.OutByte(p + AnalogChannel, static_cast<std::uint8_t>(block->Channel));
  // Host boards get the start bit taken away before it is set again: control 73 goes out as 72 and
  // then 73. The other multifunction boards get the full value once.
  if (clear_start_first) {
    ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block->Control & ~1));
  }
  ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block->Control));
}

void ServeMultifunction(DeviceEntry& device, const DeviceType& type) {
  auto& ports = platform::Ports();
  // The status is taken before the acknowledgement, so the test below judges the board as it was
  // on entry. The acknowledgement is sent even if the board turns out not to have interrupted.
  const std::uint8_t status = ports.InByte(device.BasePort + BoardStatus);
  ports.OutByte(device.BasePort + InterruptAcknowledge, 0);
  if ((status & BoardInterruptBit) == 0) return;
  ServeMultifunctionAnalog(device, type, false);
}

// For an entry with a host, IrqNumber holds the module's slot code, which is what the host's slot
// register reports. The run returned may already be finished, so callers check its flags.
ScanBlock* ModuleRunInSlot(const DeviceEntry& host) {
  const std::uint8_t slot = platform::Ports().InByte(host.BasePort + SlotSelect);
  for (auto& entry : Driver().DeviceList) {
    if (entry.Host != nullptr && entry.IrqNumber == slot) return FindActive(entry.DeviceNumber);
  }
  return nullptr;
}

void ServeHostMultifunction(DeviceEntry& device, const DeviceType& type) {
  const std::uint8_t status = platform::Ports().InByte(device.BasePort + BoardStatus);
  // This bit gates both sources. If the module bit is set as well, the module is served and the
  // board's own analog section is left alone in this call.
  if ((status & BoardInterruptBit) == 0) return;
  if ((status & ModuleInterruptBit) != 0) {
    // A finished run takes no more results: its completion was counted once.
    ScanBlock* block = ModuleRunInSlot(device);
    if (block != nullptr && block->Flags != FlagFinished) ModuleService(*block);
    return;
  }
  ServeMultifunctionAnalog(device, type, true);
}

void ServeHostInterface(DeviceEntry& device) {
  ScanBlock* block = ModuleRunInSlot(device);
  if (block != nullptr && block->Flags != FlagFinished) ModuleService(*block);
}

// Two kinds of failure are kept apart: when the host cannot carry out an access the error is
// merely recorded, while an error bit reported by the module goes through Fail, which also stops
// it.
void ServeAnalogModule(ScanBlock& block) {
  const DeviceEntry& module = *block.Device;
  std::uint16_t status = 0;
  if (const Integer access = HostReadWord(module, ModuleControl, status); access != StatusSuccess) {
    block.Error = access;
    return;
  }
  if ((status & ModuleErrorBit) != 0) {
    Fail(block, StatusConversionError);
    return;
  }
  std::uint16_t result = 0;
  const Integer access = HostReadWord(module, ModuleResult, result);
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
  // Starts the next conversion with channel and control in one word: channel 2 with control 73
  // gives 2 * 256 + 73 = 585.
  if (const Integer started = HostWriteWord(
          module, ModuleControl, static_cast<std::uint16_t>(block.Channel * 256 + block.Control));
      started != StatusSuccess) {
    block.Error = started;
    return;
  }
  // The status is read back at once, so a start the module refuses is noticed here and not left to
  // an interrupt that might not come.
  if (const Integer read = HostReadWord(module, ModuleControl, status); read != StatusSuccess) {
    block.Error = read;
    return;
  }
  if ((status & ModuleErrorBit) != 0) Fail(block, StatusConversionError);
}

}  // namespace

void FamilyService(DeviceEntry& device) {
  // The row is looked up once; the routines take their registers from it.
  const DeviceType& type = DeviceTypeOf(device.TypeCode);
  switch (type.Service) {
    case FamilyRoutine::CommandDriven:
      ServeCommandDriven(device, type);
      break;
    case FamilyRoutine::RegisterDriven:
      ServeRegisterDriven(device, type);
      break;
    case FamilyRoutine::Multifunction:
      ServeMultifunction(device, type);
      break;
    case FamilyRoutine::HostMultifunction:
      ServeHostMultifunction(device, type);
      break;
    case FamilyRoutine::HostInterface:
      ServeHostInterface(device);
      break;
    case FamilyRoutine::None:
      break;
  }
}

// A FinishRun module takes no data: its run is flagged finished without a stop and without
// counting a completion.
void ModuleService(ScanBlock& block) {
  switch (DeviceTypeOf(block.Device->TypeCode).ModuleService) {
    case ModuleRoutine::AnalogInput:
      ServeAnalogModule(block);
      break;
    case ModuleRoutine::FinishRun:
      block.Flags = FlagFinished;
      break;
  }
}

}  // namespace daq
