// What an analog input sees on its channels: the instrument and the reference
// voltages wired to the board's connector, in counts at unity gain.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "sim/emulated_time.h"

namespace sim {

class AnalogSource {
 public:
  virtual ~AnalogSource() = default;
  // Nothing when the channel carries no valid signal (a real sensor's device
  // that stopped sending): the board then reports that conversion as failed.
  virtual std::optional<std::int16_t> Sample(int channel, Nanoseconds time) = 0;
};

// The input amplifier: gain code g multiplies by 2 to the power g; the
// converter clips at the ends of its 16-bit range.
inline std::int16_t Amplify(std::int16_t counts, int gain_code) {
  const long amplified = static_cast<long>(counts) * (1L << std::clamp(gain_code, 0, 7));
  return static_cast<std::int16_t>(std::clamp(amplified, -32768L, 32767L));
}

}  // namespace sim
