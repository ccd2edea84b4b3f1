#include "sim/boards/analog_module.h"

#include <algorithm>

namespace sim {

AnalogModule::AnalogModule(Machine& machine, AnalogSource& source, FaultSchedule& faults,
                           std::uint8_t channel_mask, int largest_gain_code)
    : machine_(machine),
      source_(source),
      faults_(faults),
      channel_mask_(channel_mask),
      largest_gain_code_(largest_gain_code) {}

AnalogModule::~AnalogModule() {
  machine_.Events().Cancel(conversion_);
}

std::uint16_t AnalogModule::ReadRegister(int reg) {
  if (reg == 0) return status_;
  if (reg == 2) {
    status_ = static_cast<std::uint16_t>(status_ & ~kDone);
    return result_;
  }
  return 0xFFFF;
}

void AnalogModule::WriteRegister(int reg, std::uint16_t value) {
  if (reg != 0) return;
  const bool was_paced = StartCode() == 2;
  control_ = static_cast<std::uint8_t>(value & 0xFF);
  channel_ = static_cast<std::uint8_t>(value >> 8);
  status_ = static_cast<std::uint16_t>(status_ & kDone);
  switch (StartCode()) {
    case 1:
      machine_.Events().Cancel(conversion_);
      conversion_ = 0;
      status_ = 0;
      StartConversion();
      break;
    case 2:
      if (!was_paced) faults_.StartRun();
      break;
    default:
      machine_.Events().Cancel(conversion_);
      conversion_ = 0;
      break;
  }
}

void AnalogModule::OnPacingPulse() {
  if (StartCode() != 2 || conversion_ != 0) return;
  if (status_ & kDone) status_ |= kError;
  StartConversion();
}

void AnalogModule::StartConversion() {
  if (broken_) return;
  const ConversionFaults fault = faults_.NextConversion();
  if (fault.never_ready) {
    broken_ = true;
    return;
  }
  if (fault.conversion_error || fault.overrun) status_ |= kError;
  if (fault.host_error) HostErrorRequest().Pulse();
  const int gain_code = std::min((control_ >> 3) & 7, largest_gain_code_);
  const auto input = source_.Sample(channel_ & channel_mask_, machine_.Now());
  if (!input) status_ |= kError;
  const std::int16_t value = Amplify(input.value_or(0), gain_code);
  conversion_ = machine_.Events().Schedule(machine_.Now() + kConversionTime, [this, value] {
    conversion_ = 0;
    result_ = static_cast<std::uint16_t>(value);
    status_ |= kDone;
    if (control_ & 0x40) InterruptRequest().Pulse();
  });
}

}  // namespace sim
