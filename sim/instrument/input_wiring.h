// The board's connector: channel 0 carries the tube's sensor, the other
// channels the laboratory's reference voltages. The sensor is the simulated
// tube unless a real signal source is wired in its place; a tap sees every
// conversion of channel 0, so a run can be recorded whatever its source.
#pragma once

#include <functional>
#include <optional>

#include "sim/boards/analog_source.h"

namespace sim {

class InputWiring : public AnalogSource {
 public:
  using Tap = std::function<void(Nanoseconds time, std::optional<std::int16_t> counts)>;

  // `references` also serves channel 0 unless `sensor` is given.
  InputWiring(AnalogSource& references, AnalogSource* sensor)
      : references_(references), sensor_(sensor != nullptr ? *sensor : references) {}

  std::optional<std::int16_t> Sample(int channel, Nanoseconds time) override {
    if (channel != 0) return references_.Sample(channel, time);
    if (!tap_) return sensor_.Sample(0, time);
    const auto counts = sensor_.Sample(0, time);
    if (tap_) tap_(time, counts);
    return counts;
  }

  void SetTap(Tap tap) { tap_ = std::move(tap); }

 private:
  AnalogSource& references_;
  AnalogSource& sensor_;
  Tap tap_;
};

}  // namespace sim
