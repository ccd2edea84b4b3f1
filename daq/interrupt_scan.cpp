// AINI: starts a run whose conversions the service routines take.
#include <iterator>
#include <list>
#include <new>

#include "daq/board_registers.h"
#include "daq/command_board.h"
#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "daq/scan_control.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

// The start routines write the control value first without these two low bits and then with them,
// so the board or module sees them go from 0 to 1. Trigger mode 0 with gain 1 gives control 73,
// sent as 73 & ~3 = 72 and then as 73.
constexpr std::uint16_t StartBits = 3;
constexpr std::uint16_t InterruptEnableBit = 64;
constexpr std::uint8_t BoardInterruptEnable = 128;
constexpr std::uint16_t ModuleErrorBit = 0x8000;

// The channel goes into the high byte and the control value into the low one: channel 5 with
// control 73 gives 5 * 256 + 73 = 1353. Control has to stay below 256, or it would spill into the
// channel.
std::uint16_t ModuleControlWord(const ScanBlock& block, std::uint16_t control) {
  return static_cast<std::uint16_t>(block.Channel * 256 + control);
}

// 0, a failure for which the block stays listed (a module the host could not
// reach; IOKIL removes it), or a failure that ends the run at once.
struct StartResult {
  Integer Status = StatusSuccess;
  bool EndsRun = false;
};

// Both accesses go through the host, so each can fail before the module has answered; such a
// failure leaves the block listed. The control register, read back after the start, tells whether
// the module itself refused.
StartResult StartModule(ScanBlock& block) {
  const DeviceEntry& module = *block.Device;
  if (const Integer status = HostWriteWord(module, ModuleControl,
                                           ModuleControlWord(block, block.Control & ~StartBits));
      status != StatusSuccess) {
    return {status, false};
  }
  HostWriteWord(module, ModuleControl, ModuleControlWord(block, block.Control));
  std::uint16_t module_status = 0;
  if (const Integer status = HostReadWord(module, ModuleControl, module_status);
      status != StatusSuccess) {
    return {status, false};
  }
  // Here the module did answer, so AINI can stop it and drop the block, unlike after a failed host
  // access.
  if ((module_status & ModuleErrorBit) != 0) return {StatusConversionError, true};
  return {};
}

// The channel is selected before the control writes, since the second of them starts the
// conversion on whatever channel is set by then.
StartResult StartRegisterDriven(ScanBlock& block) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(*block.Device);
  ports.OutByte(p + AnalogChannel, static_cast<std::uint8_t>(block.Channel));
  ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block.Control & ~StartBits));
  ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block.Control));
  // The status settles only on the second read.
  const std::uint8_t error_bits = DeviceTypeOf(block.Device->TypeCode).StatusErrorBits;
  ports.InByte(p + AnalogStatus);
  // Which status bits count as errors comes from the type's row, so a new type needs no change
  // here.
  if ((ports.InByte(p + AnalogStatus) & error_bits) != 0) {
    return {StatusConversionError, true};
  }
  return {};
}

// The interrupt level goes out with the enable bit added, so IRQ 5 is passed on as 5 + 128 = 133.
// A request that cannot be loaded ends as a conversion error, while an error the board reports
// afterwards is returned under its own code.
StartResult StartCommandDriven(ScanBlock& block, const CommandTrigger& trigger) {
  const DeviceEntry& device = *block.Device;
  const std::uint16_t p = AnalogPort(device);
  const auto level = static_cast<std::uint8_t>(device.IrqNumber + BoardInterruptEnable);
  if (!LoadCommandBoardRequest(block, p, level, trigger.StartCommand)) {
    return {StatusConversionError, true};
  }
  if (const auto error = CommandBoardError(p)) {
    block.Error = *error;
    return {*error, true};
  }
  return {};
}

}  // namespace

// Builds the block privately, checks it, lists it, unmasks the line and only then starts the
// converter, because an interrupt is matched to its run through the active list. The block keeps
// the addresses of `buffer` and `completion`, so both must stay valid until the run has ended or
// IOKIL has removed it.
Integer AINI(Integer* buffer, Integer count, Integer channel, Integer trigger, Integer gain,
             Integer device, Integer& completion) {
  // A list of one lets splice move the finished node into the active list without allocating or
  // copying, so `block` stays a valid reference. Every early return simply lets the node go.
  std::list<ScanBlock> fresh;
  try {
    fresh.emplace_back();
  } catch (const std::bad_alloc&) {
    return StatusNoScanMemory;
  }
  ScanBlock& block = fresh.front();
  // Set before SetUpScan, which only adds bits to Flags. FindRun passes over blocks without this
  // flag.
  block.Flags = FlagInterruptDriven;
  if (const Integer status =
          SetUpScan(block, buffer, count, channel, trigger, gain, device, &completion);
      status != StatusSuccess) {
    return status;
  }
  const DeviceEntry& entry = *block.Device;
  const DeviceType& type = DeviceTypeOf(entry.TypeCode);
  if ((type.TypeOperations & OperationInterruptInput) == 0) return StatusNotSupported;
  if (entry.IrqNumber == 0 || entry.IrqLine == 0) return StatusNoInterruptLine;

  const AnalogFamily family = type.Analog;
  CommandTrigger command_trigger{};
  if (family == AnalogFamily::CommandDriven) {
    const std::uint16_t p = AnalogPort(entry);
    // The stop writes 0 to the interrupt level and masks the line, so it has to come before the
    // gain and level are written; the line is opened again by UnmaskAtMaster below.
    StopConversion(block);
    SetCommandBoardGain(p, gain);
    platform::Ports().OutByte(p + InterruptLevel, static_cast<std::uint8_t>(entry.IrqNumber));
    command_trigger = CommandTriggerOf(block.TriggerMode, true);
    block.Control = command_trigger.Control;
    block.Config = command_trigger.Config;
  } else {
    // Trigger mode 0 with gain 2 gives 0 + 1 + 16 + 64 = 81. The service routines send this same
    // value again for every further conversion.
    block.Control =
        static_cast<std::uint16_t>(block.TriggerMode + 1 + 8 * gain + InterruptEnableBit);
  }

  // Listed only once complete: from the unmasking on, its interrupts may come.
  auto& active = Driver().ActiveList;
  active.splice(active.end(), fresh);
  const auto listed = std::prev(active.end());
  UnmaskAtMaster(entry.IrqNumber);

  StartResult started;
  switch (family) {
    case AnalogFamily::Module:
      started = StartModule(block);
      break;
    case AnalogFamily::RegisterDriven:
      started = StartRegisterDriven(block);
      break;
    case AnalogFamily::CommandDriven:
      started = StartCommandDriven(block, command_trigger);
      break;
    case AnalogFamily::None:
      break;
  }
  // Erasing destroys the block, so the result is returned from `started`, which holds its own copy
  // of the status. A failure without EndsRun is returned too, but its block stays in the list.
  if (started.EndsRun) {
    StopConversion(block);
    active.erase(listed);
  }
  return started.Status;
}

}  // namespace daq
