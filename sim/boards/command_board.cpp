#include "sim/boards/command_board.h"

namespace sim {

namespace {
constexpr std::uint8_t kConvertOnce = 48;
constexpr std::uint8_t kStartPaced = 16;
constexpr std::uint8_t kResetCommand = 239;
constexpr std::uint8_t kRangeBit = 0x01;
constexpr std::uint8_t kCounterSource = 0x10;
constexpr std::uint8_t kExternalStart = 0x80;
constexpr std::uint8_t kLevelEnable = 0x80;
}  // namespace

CommandBoard::CommandBoard(Machine& machine, AnalogSource& source, FaultSchedule& faults,
                           Setup setup)
    : machine_(machine),
      source_(source),
      faults_(faults),
      setup_(setup),
      level_(setup.level_at_power_on) {
  if (setup_.has_counter) {
    counter_ = std::make_unique<Counter8253>(machine_);
    counter_->Output(0).Connect([this] { OnTrigger(true); });
  }
}

CommandBoard::~CommandBoard() {
  machine_.Events().Cancel(reset_event_);
  machine_.Events().Cancel(conversion_);
}

std::uint8_t CommandBoard::Read(std::uint16_t offset) {
  switch (offset) {
    case 0: {
      std::uint8_t status = static_cast<std::uint8_t>(error_code_ & 0x0F);
      if (!resetting_) status |= kReady;
      if (!buffer_.empty()) status |= kResultAvailable;
      return status;
    }
    case 1:
      return level_;
    case 2:
      return config_;
    case 3:
      return gain_;
    case 6: {
      const std::uint16_t word = PopResult();
      high_byte_ = static_cast<std::uint8_t>(word >> 8);
      return static_cast<std::uint8_t>(word & 0xFF);
    }
    case 7:
      return high_byte_;
    default:
      if (counter_ && offset >= 8) return counter_->Read(static_cast<std::uint16_t>(offset - 8));
      return 0xFF;
  }
}

std::uint16_t CommandBoard::ReadWord(std::uint16_t offset) {
  if (offset == 6) return PopResult();
  return BusDevice::ReadWord(offset);
}

std::uint16_t CommandBoard::PopResult() {
  if (buffer_.empty()) return last_result_;
  last_result_ = buffer_.front();
  buffer_.pop_front();
  return last_result_;
}

void CommandBoard::Write(std::uint16_t offset, std::uint8_t value) {
  switch (offset) {
    case 0:
      if (value == kResetCommand) {
        Reset();
      } else if (resetting_) {
        // a command during a reset is lost
      } else if (value == kConvertOnce) {
        if (conversion_ == 0) Convert();
      } else if (value == kStartPaced) {
        if (!acquiring_) faults_.StartRun();
        acquiring_ = true;
      }
      break;
    case 1:
      level_ = value;
      break;
    case 2:
      config_ = value;
      next_channel_ = first_channel_;
      if ((value & kExternalStart) && !acquiring_) {
        faults_.StartRun();
        acquiring_ = true;
      }
      break;
    case 3:
      gain_ = value;
      break;
    case 4:
      first_channel_ = value;
      next_channel_ = value;
      break;
    case 5:
      last_channel_ = value;
      break;
    default:
      if (counter_ && offset >= 8) counter_->Write(static_cast<std::uint16_t>(offset - 8), value);
      break;
  }
}

void CommandBoard::Reset() {
  machine_.Events().Cancel(conversion_);
  conversion_ = 0;
  acquiring_ = false;
  buffer_.clear();
  error_code_ = 0;
  config_ = 0;
  if (resetting_) return;  // a repeated reset command does not restart the reset
  resetting_ = true;
  reset_event_ = machine_.Events().Schedule(machine_.Now() + kResetTime, [this] {
    reset_event_ = 0;
    resetting_ = false;
  });
}

void CommandBoard::OnExternalTrigger() {
  OnTrigger(false);
}

void CommandBoard::OnTrigger(bool from_counter) {
  if (!acquiring_ || resetting_ || conversion_ != 0) return;
  const bool wants_counter = (config_ & kCounterSource) != 0 && counter_ != nullptr;
  if (wants_counter != from_counter) return;
  Convert();
}

void CommandBoard::Convert() {
  if (broken_) return;
  const ConversionFaults fault = faults_.NextConversion();
  if (fault.never_ready) {
    broken_ = true;
    return;
  }
  if (fault.board_error != 0) {
    SetErrorCode(fault.board_error);
    return;
  }
  const std::uint8_t channel = next_channel_;
  if ((config_ & kRangeBit) && next_channel_ != last_channel_) {
    ++next_channel_;
  } else if (config_ & kRangeBit) {
    next_channel_ = first_channel_;
  }
  const auto input = source_.Sample(channel & setup_.channel_mask, machine_.Now());
  if (!input) {
    SetErrorCode(kConversionFailedCode);
    return;
  }
  const std::int16_t value = Amplify(*input, std::min<int>(gain_ & 0x7F, setup_.largest_gain_code));
  conversion_ = machine_.Events().Schedule(machine_.Now() + kConversionTime, [this, value] {
    conversion_ = 0;
    if (buffer_.size() >= kBufferWords) {
      SetErrorCode(kBufferOverflowCode);
      return;
    }
    buffer_.push_back(static_cast<std::uint16_t>(value));
    if (level_ & kLevelEnable) machine_.RequestInterrupt(level_ & 0x0F);
  });
}

void CommandBoard::SetErrorCode(int code) {
  error_code_ = code & 0x0F;
  if (level_ & kLevelEnable) machine_.RequestInterrupt(level_ & 0x0F);
}

}  // namespace sim
