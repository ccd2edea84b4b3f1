#include "daq/command_board.h"

#include <array>

#include "daq/board_registers.h"
#include "daq/board_wait.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

constexpr std::uint8_t ErrorCodeBits = 0x0F;
constexpr std::uint16_t ConfigRange = 1;
constexpr std::uint16_t ConfigNegativeTrigger = 2;
constexpr std::uint16_t ConfigFull = 0x80;

constexpr std::array<CommandTrigger, 6> Triggers = {{
    {CommandConvertOnce, 0, CommandConvertOnce},
    {0, 16, CommandPacedAcquisition},
    {0, 0, CommandPacedAcquisition},
    {0, 144, std::nullopt},
    {0, 128, std::nullopt},
    {0, 160, std::nullopt},
}};

}  // namespace

CommandTrigger CommandTriggerOf(Integer trigger_mode, bool interrupt_driven) {
  CommandTrigger trigger = Triggers.at(static_cast<std::size_t>(trigger_mode));
  if (trigger_mode == 0 && !interrupt_driven) trigger.StartCommand.reset();
  return trigger;
}

void SetCommandBoardGain(std::uint16_t p, Integer gain) {
  auto& ports = platform::Ports();
  const bool bit3 = (ports.InByte(p + BoardGain) & 0x08) != 0;
  ports.OutByte(p + BoardGain, static_cast<std::uint8_t>(gain + (bit3 ? 128 : 0)));
}

bool LoadCommandBoardRequest(ScanBlock& block, std::uint16_t p,
                             std::optional<std::uint8_t> interrupt_level,
                             std::optional<std::uint8_t> start_command) {
  auto& ports = platform::Ports();
  if ((block.Flags & FlagRange) != 0) {
    block.Config |= ConfigRange;
    ports.OutByte(p + FirstChannel, static_cast<std::uint8_t>(block.FirstChannel));
    ports.OutByte(p + LastChannel, static_cast<std::uint8_t>(block.LastChannel));
  } else {
    ports.OutByte(p + FirstChannel, static_cast<std::uint8_t>(block.Channel));
  }
  if ((block.Flags & FlagNegativeTrigger) != 0) block.Config |= ConfigNegativeTrigger;
  ports.OutByte(p + BoardConfig, static_cast<std::uint8_t>(block.Config & ~ConfigFull));
  if (interrupt_level) ports.OutByte(p + InterruptLevel, *interrupt_level);
  if (!WaitForStatusBits(p + BoardCommand, CommandReadyBit)) return false;
  ports.OutByte(p + BoardConfig, static_cast<std::uint8_t>(block.Config));
  if (start_command) ports.OutByte(p + BoardCommand, *start_command);
  return true;
}

std::optional<Integer> CommandBoardError(std::uint16_t p) {
  auto& ports = platform::Ports();
  if ((ports.InByte(p + BoardCommand) & ErrorCodeBits) == 0) return std::nullopt;
  return static_cast<Integer>(StatusBoardErrorBase -
                              (ports.InByte(p + BoardCommand) & ErrorCodeBits));
}

}  // namespace daq
