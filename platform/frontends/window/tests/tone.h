// The tone in a run of samples: how long it sounds and its frequency.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::testing {

struct Tone {
  int samples = 0;  // from its first to its last sample that is not silence
  double frequency = 0;
};

inline Tone MeasureTone(const std::vector<std::int16_t>& samples, int sample_rate) {
  int first = -1, last = -1, rises = 0, first_rise = -1, last_rise = -1;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[static_cast<std::size_t>(i)] == 0) continue;
    if (first < 0) first = i;
    last = i;
    if (i > 0 && samples[static_cast<std::size_t>(i - 1)] < 0 &&
        samples[static_cast<std::size_t>(i)] > 0) {
      if (first_rise < 0) first_rise = i;
      last_rise = i;
      ++rises;
    }
  }
  Tone tone;
  if (first >= 0) tone.samples = last - first + 1;
  if (rises > 1)
    tone.frequency = (rises - 1) * static_cast<double>(sample_rate) / (last_rise - first_rise);
  return tone;
}

}  // namespace platform::testing
