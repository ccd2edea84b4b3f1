// AIN: conversions taken by polling the board's status bits.
#include "daq/board_registers.h"
#include "daq/board_wait.h"
#include "daq/command_board.h"
#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "daq/scan_control.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

constexpr std::uint16_t StartBits = 3;
constexpr std::uint16_t ModuleDoneBit = 0x80;
constexpr std::uint16_t ModuleErrorBit = 0x8000;
constexpr std::uint8_t DoneBit = 0x80;
constexpr std::uint8_t ResultAvailableBit = 0x80;

void Store(ScanBlock& block, std::uint16_t result) {
  *block.Buffer = static_cast<Integer>(result);
  ++block.Buffer;
  --block.Remaining;
  AdvanceChannel(block);
}

std::uint16_t ModuleControlWord(std::uint16_t channel, std::uint16_t control) {
  return static_cast<std::uint16_t>(channel * 256 + control);
}

// The idle word names the channel asked for, with a range its last channel;
// each conversion then names the channel it takes.
Integer PollModule(ScanBlock& block) {
  const auto& module = *block.Device;
  Integer status = HostWriteWord(module, ModuleControl,
                                 ModuleControlWord(block.LastChannel, block.Control & ~StartBits));
  if (status != StatusSuccess) return status;
  while (block.Remaining > 0) {
    HostWriteWord(module, ModuleControl, ModuleControlWord(block.Channel, block.Control));
    std::uint16_t module_status = 0;
    status = HostReadWord(module, ModuleControl, module_status);
    if (status != StatusSuccess) return status;
    if ((module_status & ModuleErrorBit) != 0) {
      StopConversion(block);
      return StatusConversionError;
    }
    long polls = 0;
    while ((module_status & ModuleDoneBit) == 0 && polls++ < BoardPollLimit) {
      HostReadWord(module, ModuleControl, module_status);
    }
    if ((module_status & ModuleDoneBit) == 0) {
      StopConversion(block);
      return StatusConversionError;
    }
    std::uint16_t result = 0;
    HostReadWord(module, ModuleResult, result);
    Store(block, result);
  }
  return StatusSuccess;
}

// The board's status settles only on the second read, so every test reads twice.
std::uint8_t SettledRead(platform::IoPorts& ports, std::uint16_t port) {
  ports.InByte(port);
  return ports.InByte(port);
}

bool WaitForDone(platform::IoPorts& ports, std::uint16_t p) {
  for (long poll = 0; poll < BoardPollLimit; ++poll) {
    if ((SettledRead(ports, p + AnalogControl) & DoneBit) != 0) return true;
  }
  return false;
}

Integer PollRegisterDriven(ScanBlock& block) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(*block.Device);
  const std::uint8_t error_bits = DeviceTypeOf(block.Device->TypeCode).StatusErrorBits;
  ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block.Control & ~StartBits));
  while (block.Remaining > 0) {
    ports.OutByte(p + AnalogChannel, static_cast<std::uint8_t>(block.Channel));
    ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block.Control));
    if ((SettledRead(ports, p + AnalogStatus) & error_bits) != 0 || !WaitForDone(ports, p)) {
      StopConversion(block);
      return StatusConversionError;
    }
    const std::uint8_t low = ports.InByte(p + ResultLow);
    const std::uint8_t high = ports.InByte(p + ResultHigh);
    Store(block, static_cast<std::uint16_t>(high << 8 | low));
  }
  return StatusSuccess;
}

// The board steps through a channel range itself, so Channel stays put.
Integer PollCommandDriven(ScanBlock& block, const CommandTrigger& trigger) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(*block.Device);
  if (!LoadCommandBoardRequest(block, p, std::nullopt, trigger.StartCommand)) {
    StopConversion(block);
    return StatusConversionError;
  }
  while (block.Remaining > 0) {
    if (block.TriggerMode == 0) {
      ports.OutByte(p + BoardCommand, static_cast<std::uint8_t>(block.Control));
    }
    if (const auto error = CommandBoardError(p)) {
      block.Error = *error;
      StopConversion(block);
      return block.Error;
    }
    if (!WaitForStatusBits(p + BoardCommand, ResultAvailableBit)) {
      StopConversion(block);
      return StatusConversionError;
    }
    *block.Buffer = static_cast<Integer>(ports.InWord(p + ResultWord));
    --block.Remaining;
    if (block.Remaining != 0) ++block.Buffer;
  }
  return StatusSuccess;
}

}  // namespace

Integer AIN(Integer* buffer, Integer count, Integer channel, Integer trigger, Integer gain,
            Integer device) {
  ScanBlock& block = Driver().PolledBlock;
  block.Flags = FlagPolled;
  if (const Integer status =
          SetUpScan(block, buffer, count, channel, trigger, gain, device, nullptr);
      status != StatusSuccess) {
    return status;
  }
  const DeviceType& type = DeviceTypeOf(block.Device->TypeCode);
  if ((type.TypeOperations & OperationPolledInput) == 0) return StatusNotSupported;

  Integer status = StatusSuccess;
  switch (type.Analog) {
    case AnalogFamily::CommandDriven: {
      StopConversion(block);
      SetCommandBoardGain(AnalogPort(*block.Device), gain);
      const CommandTrigger trigger_setting = CommandTriggerOf(block.TriggerMode, false);
      block.Control = trigger_setting.Control;
      block.Config = trigger_setting.Config;
      status = PollCommandDriven(block, trigger_setting);
      break;
    }
    case AnalogFamily::Module:
      block.Control = static_cast<std::uint16_t>(block.TriggerMode + 1 + 8 * gain);
      status = PollModule(block);
      break;
    case AnalogFamily::RegisterDriven:
      block.Control = static_cast<std::uint16_t>(block.TriggerMode + 1 + 8 * gain);
      status = PollRegisterDriven(block);
      break;
    case AnalogFamily::None:
      return StatusSuccess;
  }
  if (status != StatusSuccess) return status;
  StopConversion(block);
  return StatusSuccess;
}

}  // namespace daq
