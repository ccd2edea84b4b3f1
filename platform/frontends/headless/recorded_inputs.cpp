/*
 * Replays a recorded list into the host: Pump hands over, in list order, the inputs that have come
 * due, and WakeAt gives the time of the next one left.
 */
#include "platform/frontends/headless/recorded_inputs.h"

namespace platform {

namespace {

// An input from an earlier time is due in whatever pass; one stamped with the present moment also
// waits for its pass, so pass 2 is held back while the host is at 1.
bool Due(const sim::RecordedInput& input, sim::Nanoseconds now, int pass) {
  return input.time < now || (input.time == now && input.pass <= pass);
}

}  // namespace

std::optional<sim::Nanoseconds> RecordedInputs::WakeAt() const {
  if (next_ == inputs_.size()) return std::nullopt;
  return inputs_[next_].time;
}

void RecordedInputs::Pump() {
  const sim::Nanoseconds now = host_.machine().Now();
  // Stops at the first input not yet due, so a later entry never overtakes it.
  for (; next_ < inputs_.size() && Due(inputs_[next_], now, host_.PumpPass()); ++next_) {
    const sim::RecordedInput& input = inputs_[next_];
    switch (input.kind) {
      case sim::RecordedInput::Kind::Key:
        host_.PushKey(input.key);
        break;
      case sim::RecordedInput::Kind::Mouse:
        host_.MoveMouse(input.dx, input.dy);
        break;
      case sim::RecordedInput::Kind::Button:
        host_.SetMouseButton(input.down);
        break;
      case sim::RecordedInput::Kind::Introduce:
        host_.Introduce();
        break;
    }
  }
}

}  // namespace platform
