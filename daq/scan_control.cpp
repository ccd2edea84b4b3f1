#include "daq/scan_control.h"

#include <cstdlib>

#include "daq/board_wait.h"
#include "daq/device_types.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

constexpr std::uint8_t BoardResetCommand = 239;
constexpr std::uint8_t BoardIdleStatus = 16;  // ready, nothing else

// Type 94 reaches its expansion channels in blocks of eight; a range names
// the block by its last channel and starts at the block's first.
bool FirstChannelOfType94Range(int last_channel, std::uint16_t& first_channel) {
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

Integer StopModule(const ScanBlock& block) {
  const auto& module = *block.Device;
  const auto stop_word =
      static_cast<std::uint16_t>((block.Channel & 127) * 256 + (block.Control & 56));
  const Integer written = HostWriteWord(module, 0, stop_word);
  std::uint16_t scratch = 0;
  const Integer read = HostReadWord(module, 2, scratch);
  return written != StatusSuccess || read != StatusSuccess ? StatusHostError : StatusSuccess;
}

void StopCommandDriven(const DeviceEntry& device) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(device);
  MaskAtMaster(device.IrqNumber);
  ports.OutByte(p + 1, 0);
  ports.OutByte(p + 2, 0);
  // The board is reset until it reports idle; a board that never does is left as it is.
  for (long poll = 0; poll < BoardPollLimit && ports.InByte(p) != BoardIdleStatus; ++poll) {
    ports.OutByte(p, BoardResetCommand);
  }
  ports.InByte(p + 6);
  ports.InByte(p + 7);
}

void StopRegisterDriven(const ScanBlock& block, std::uint8_t channel_mask) {
  auto& ports = platform::Ports();
  const std::uint16_t p = AnalogPort(*block.Device);
  ports.OutByte(p + 1, static_cast<std::uint8_t>(block.Channel & channel_mask));
  // Gain kept, start and interrupt bits clear.
  ports.OutByte(p, static_cast<std::uint8_t>(block.Control & 24));
  ports.InByte(p + 3);
  ports.InByte(p + 2);
}

}  // namespace

Integer SetUpScan(ScanBlock& block, Integer* buffer, Integer count, Integer channel,
                  Integer trigger, Integer gain, Integer device, Integer* completion) {
  ReapFinished();
  if (FindActive(device) != nullptr) return StatusRequestInProgress;
  DeviceEntry* entry = FindDevice(device);
  if (entry == nullptr) return StatusNoSuchDevice;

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
  if (trigger_mode > 5) return StatusTriggerMode;
  if ((ModesOf(entry->TypeCode) & TriggerModeBit(trigger_mode)) == 0) return StatusTriggerMode;
  // Only the externally started modes 3-5 may be given negative.
  if ((block.Flags & FlagNegativeTrigger) != 0 && trigger_mode <= 2) return StatusTriggerMode;

  const TypeTraits& traits = TraitsOf(entry->TypeCode);
  if (traits.HasRequestLimits) {
    if (gain < 0 || gain > traits.LargestGain) return StatusGainRange;
    if (channel_number > traits.LastChannel) return StatusChannelRange;
  }
  if (FindActive(device) != nullptr) return StatusRequestInProgress;

  block.Device = entry;
  block.Completion = completion;
  block.Buffer = buffer;
  block.Remaining = count;
  block.Error = 0;
  block.LastChannel = static_cast<std::uint16_t>(channel_number);
  if ((block.Flags & FlagRange) == 0) {
    block.FirstChannel = block.LastChannel;
  } else if (entry->TypeCode == 0x94) {
    if (!FirstChannelOfType94Range(channel_number, block.FirstChannel)) return StatusChannelRange;
  } else {
    block.FirstChannel = 0;
  }
  block.Channel = block.FirstChannel;
  return StatusSuccess;
}

Integer StopConversion(ScanBlock& block) {
  const TypeTraits& traits = TraitsOf(block.Device->TypeCode);
  switch (traits.Analog) {
    case AnalogFamily::Module:
      return StopModule(block);
    case AnalogFamily::CommandDriven:
      StopCommandDriven(*block.Device);
      break;
    case AnalogFamily::RegisterDriven:
      StopRegisterDriven(block, traits.StopChannelMask);
      break;
    case AnalogFamily::None:
      break;
  }
  return StatusSuccess;
}

}  // namespace daq
