#include "sim/boards/analog_section.h"

namespace sim {

AnalogSection::AnalogSection(Machine& machine, AnalogSource& source, FaultSchedule& faults,
                             Setup setup)
    : machine_(machine), source_(source), faults_(faults), setup_(setup) {}

AnalogSection::~AnalogSection() {
  machine_.Events().Cancel(conversion_);
}

void AnalogSection::WriteControl(std::uint8_t value) {
  const bool was_paced = StartCode() == 2;
  control_ = value;
  status_ = 0;
  switch (StartCode()) {
    case 1:
      machine_.Events().Cancel(conversion_);
      conversion_ = 0;
      done_ = false;
      StartConversion();
      break;
    case 2:
      if (!was_paced) faults_.StartRun();
      break;
    default:  // stop: a conversion under way is abandoned
      machine_.Events().Cancel(conversion_);
      conversion_ = 0;
      break;
  }
}

void AnalogSection::StartConversion() {
  if (broken_) return;
  const ConversionFaults fault = faults_.NextConversion();
  if (fault.never_ready) {
    broken_ = true;
    return;
  }
  if (fault.conversion_error) status_ |= setup_.error_bit;
  if (fault.overrun) status_ |= setup_.overrun_bit;
  const int gain_code = (control_ >> 3) & 3;
  const auto input = source_.Sample(channel_ & setup_.channel_mask, machine_.Now());
  if (!input) status_ |= setup_.error_bit;
  const std::int16_t value = Amplify(input.value_or(0), gain_code);
  conversion_ = machine_.Events().Schedule(machine_.Now() + kConversionTime,
                                           [this, value] { FinishConversion(value); });
}

void AnalogSection::FinishConversion(std::int16_t value) {
  conversion_ = 0;
  result_ = static_cast<std::uint16_t>(value);
  done_ = true;
  if (control_ & kInterruptEnable) {
    interrupt_pending_ = true;
    interrupt_request_.Pulse();
  }
}

}  // namespace sim
