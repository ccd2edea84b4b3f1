// What the simulated laboratory does during a session: the tube's signal,
// when the sample goes in, the other channels, the pacer and the faults.
// SCENARIO.md describes the text form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/boards/fault_schedule.h"
#include "sim/instrument/recorded_input.h"
#include "sim/machine.h"

namespace sim {

struct Scenario {
  static constexpr int kClasses = 11;  // half-phi classes -1.0 to +4.0
  static constexpr int kChannels = 128;

  double baseline = 150;  // counts before the sample and after it has settled
  double rise = 3000;     // counts the sample adds at its introduction
  double noise = 1.5;     // standard deviation of channel 0, counts
  double reference_noise = 1.0;
  double drift = 0;  // counts per minute
  double spikes_per_minute = 0;
  double spike_depth = 400;  // counts a spike pulls the signal down
  // Seconds of emulated time after which the sample goes in; nothing: only
  // when Introduce() is called.
  std::optional<double> introduce_after;
  int delay_factor = 10;  // the tube's sampling delay in steps of 0.05 s
  double coarse = 0;      // percent of the rise that settles before the first boundary
  // Percent of the sand in each half-phi class; the rest is finer than 4 phi.
  std::array<double, kClasses> classes = {1, 2, 4, 7, 11, 15, 17, 15, 11, 7, 4};
  double fines_end = 175;  // seconds after the introduction when the finest grains are down
  std::array<std::int16_t, kChannels> levels = DefaultLevels();  // channel 0 unused
  double pacer_hertz = 20;
  std::uint64_t seed = 1;
  std::vector<std::int16_t> replay;  // counts at 20 a second from the introduction
  // A recording of a real source: the moment of each count in `replay`, on
  // the emulated clock from power-on, in order; empty for counts at 20 a second.
  std::vector<std::int64_t> replay_times;
  // A recording that also holds its session's clock and inputs: the clock it
  // was made on, the moments that clock went to where the program did not
  // decide, and the keys, mouse steps and introductions. With these a replay
  // on the fast clock makes every conversion at its recorded moment.
  std::optional<ClockPolicy> recorded_clock;
  // The recorded session's start, YYYY-MM-DDTHH:MM:SS as the host reads it,
  // and the line that gave it; empty when none was given.
  std::string started;
  int started_line = 0;
  std::vector<Nanoseconds> replay_clock;
  std::vector<Nanoseconds> replay_failures;  // conversions that got no reading
  std::vector<RecordedInput> replay_inputs;
  std::vector<Fault> faults;

  static std::array<std::int16_t, kChannels> DefaultLevels();
};

struct ScenarioError {
  int line;
  std::string message;
  std::string Text() const { return "line " + std::to_string(line) + ": " + message; }
};

std::variant<Scenario, ScenarioError> ParseScenario(std::string_view text);

// A recorded signal: one count per line, blank lines and "#" comments skipped.
std::variant<std::vector<std::int16_t>, ScenarioError> ParseRecordedSignal(std::string_view text);

}  // namespace sim
