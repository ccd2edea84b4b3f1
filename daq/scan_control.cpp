/*
 * Turns an input request into a filled scan block after checking it against the tables of the
 * device's type, and later brings that block's converter to rest. SetUpScan works on the driver's
 * lists and type rows alone, and reports the first check that fails. StopConversion picks the stop
 * by the analog family of the type's row. Between the two the caller has to set the block's
 * Control, because the module and register-driven stops take the gain bits from it; the
 * command-driven stop needs nothing but the device.
 */
#include "daq/scan_control.h"

#include <cstdlib>

#include "daq/board_registers.h"
#include "daq/board_wait.h"
#include "daq/command_board.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

constexpr std::uint8_t BoardIdleStatus = CommandReadyBit;  // ready, nothing else

// Expansion channels come in blocks of eight; a range names the block by
// its last channel and starts at the block's first.
bool FirstChannelOfExpansionRange(int last_channel, std::uint16_t& first_channel) {
  // Channels 0 to 7 form the first block and start at 0. Above them only the four blocks below
  // exist: 83 lies in 80 to 87 and gives 80, while 72 falls between 71 and 80 and is refused.
  if (last_channel <= 7) {
    first_channel = 0;
    return true;
  }
  for (const int block_start : {64, 80, 96, 112}) {
    if (last_channel >= block_start && last_channel <= block_start + 7) {
      first_channel = static_cast<std::uint16_t>(block_start);
      return true;
    }
  }
  return false;
}

// The result register is read even when the write failed, and a failure of either access is
// reported as a host error. Masking with 56 drops the start and interrupt bits and keeps the gain:
// channel 1 with control 9 gives 256 + 8 = 264.
Integer StopModule(const ScanBlock& block) {
  const auto& module = *block.Device;
  const auto stop_word =
      static_cast<std::uint16_t>((block.Channel & 127) * 256 + (block.Control & 56));
  const Integer written = HostWriteWord(module, ModuleControl, stop_word);
  std::uint16_t scratch = 0;
  const Integer read = HostReadWord(module, ModuleResult, scratch);
  return written != StatusSuccess || read != StatusSuccess ? StatusHostError : StatusSuccess;
}

// Leaves the interrupt line masked. AINI opens it again before a start, and ServeCommandDriven
// does so at its end.
void StopCommandDriven(const DeviceEntry& device) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device);
  MaskAtMaster(device.IrqNumber);
  ports.OutByte(p + InterruptLevel, 0);
  ports.OutByte(p + BoardConfig, 0);
  // The board is reset until it reports idle; a board that never does is left as it is.
  for (long poll = 0; poll < BoardPollLimit && ports.InByte(p + BoardCommand) != BoardIdleStatus;
       ++poll) {
    // A reset goes out after every poll that does not show the idle value, and the whole byte is
    // compared, so the ready bit together with any other bit still counts as busy.
    ports.OutByte(p + BoardCommand, CommandReset);
  }
  ports.InByte(p + ResultWord);
  ports.InByte(p + ResultWordHigh);
}

void StopRegisterDriven(const ScanBlock& block, std::uint8_t channel_mask) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(*block.Device);
  ports.OutByte(p + AnalogChannel, static_cast<std::uint8_t>(block.Channel & channel_mask));
  // Gain kept, start and interrupt bits clear.
  ports.OutByte(p + AnalogControl, static_cast<std::uint8_t>(block.Control & 24));
  ports.InByte(p + ResultHigh);
  ports.InByte(p + ResultLow);
}

}  // namespace

// A failure can leave the block partly filled: flags and trigger mode may be set while Device is
// not. A caller must drop such a block and not pass it to StopConversion.
Integer SetUpScan(ScanBlock& block, Integer* buffer, Integer count, Integer channel,
                  Integer trigger, Integer gain, Integer device, Integer* completion) {
  // Clears away finished runs first, so that they do not make the device look busy.
  ReapFinished();
  if (FindActive(device) != nullptr) return StatusRequestInProgress;
  DeviceEntry* entry = FindDevice(device);
  if (entry == nullptr) return StatusNoSuchDevice;

  // Held as int because the 16-bit Integer has no positive counterpart for -32768; here it becomes
  // 32768 and fails the channel limit. Channel 0 has no sign to carry, so it always means a single
  // channel.
  int channel_number = channel;
  if (channel_number < 0) {
    block.Flags |= FlagRange;
    channel_number = -channel_number;
  }
  int trigger_mode = trigger;
  if (trigger_mode < 0) {
    block.Flags |= FlagNegativeTrigger;
    trigger_mode = -trigger_mode;
  }
  block.TriggerMode = static_cast<Integer>(trigger_mode);
  // Tested before TriggerModeBit gets the number, which therefore sees nothing but 0 to 5.
  if (trigger_mode > 5) return StatusTriggerMode;
  if ((DeviceTypeOf(entry->TypeCode).TypeModes & TriggerModeBit(trigger_mode)) == 0) {
    return StatusTriggerMode;
  }
  // Only the externally started modes 3-5 may be given negative.
  if ((block.Flags & FlagNegativeTrigger) != 0 && trigger_mode <= 2) return StatusTriggerMode;

  const DeviceType& type = DeviceTypeOf(entry->TypeCode);
  // A type without limits skips the gain and channel checks altogether.
  if (type.Limits) {
    if (gain < 0 || gain > type.Limits->LargestGain) return StatusGainRange;
    if (channel_number > type.Limits->LastChannel) return StatusChannelRange;
  }
  if (FindActive(device) != nullptr) return StatusRequestInProgress;

  block.Device = entry;
  block.Completion = completion;
  block.Buffer = buffer;
  block.Remaining = count;
  block.Error = 0;
  block.LastChannel = static_cast<std::uint16_t>(channel_number);
  // A single channel becomes a range of one, so stepping through channels needs no special case.
  if ((block.Flags & FlagRange) == 0) {
    block.FirstChannel = block.LastChannel;
  } else if (type.ExpansionBlocks) {
    if (!FirstChannelOfExpansionRange(channel_number, block.FirstChannel))
      return StatusChannelRange;
  } else {
    block.FirstChannel = 0;
  }
  block.Channel = block.FirstChannel;
  return StatusSuccess;
}

// Only a module's stop can report a failure, since it goes through the host. The other families
// return success even if a command board never became idle. Device must be set.
Integer StopConversion(ScanBlock& block) {
  const DeviceType& type = DeviceTypeOf(block.Device->TypeCode);
  switch (type.Analog) {
    case AnalogFamily::Module:
      return StopModule(block);
    case AnalogFamily::CommandDriven:
      StopCommandDriven(*block.Device);
      break;
    case AnalogFamily::RegisterDriven:
      StopRegisterDriven(block, type.StopChannelMask);
      break;
    case AnalogFamily::None:
      break;
  }
  return StatusSuccess;
}

}  // namespace daq
