#include "sim/instrument/settling_tube.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace sim {

namespace {

constexpr Nanoseconds kSpikeLength = 50 * kMillisecond;
constexpr Nanoseconds kReplayStep = 50 * kMillisecond;  // recordings hold 20 counts a second
// How far from a recorded conversion a timed replay's conversion may fall and
// still be the one that replays it: under the 50 ms between paced conversions.
constexpr Nanoseconds kReplayReach = 45 * kMillisecond;

// A fixed mixing of the inputs, so noise depends only on the channel and the
// moment, never on how often or in which order the boards sample.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

double Uniform(std::uint64_t bits) {
  return (static_cast<double>(bits >> 11) + 0.5) / static_cast<double>(1ull << 53);
}

std::int16_t ToCounts(double value) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}

}  // namespace

SettlingTube::SettlingTube(Machine& machine, const Scenario& scenario)
    : machine_(machine), scenario_(scenario) {
  for (std::size_t k = 0; k < kBoundaries; ++k) {
    boundary_times_[k] = kClassTimes[k] + scenario_.delay_factor * kTimeStep;
  }
  for (std::size_t k = 1; k < kBoundaries; ++k) {
    settled_at_[k] = settled_at_[k - 1] + scenario_.classes[k - 1];
  }
  if (scenario_.introduce_after) {
    const Nanoseconds due = FromSeconds(*scenario_.introduce_after);
    introduce_event_ = machine_.Events().Schedule(due, [this] {
      introduce_event_ = 0;
      Introduce();
    });
  }
}

SettlingTube::~SettlingTube() {
  machine_.Events().Cancel(introduce_event_);
}

void SettlingTube::Introduce() {
  introduced_at_ = machine_.Now();
}

double SettlingTube::BoundaryTime(int k) const {
  return boundary_times_[static_cast<std::size_t>(k - 1)];
}

double SettlingTube::Suspended(double seconds) const {
  const double coarse = scenario_.coarse / 100;
  const double first = BoundaryTime(1);
  if (seconds < first) return 1 - coarse * seconds / first;
  const double sand = 1 - coarse;
  if (const int k = ClosingBoundary(seconds); k <= kBoundaries) {
    const double settled = settled_at_[static_cast<std::size_t>(k - 2)];
    const double share = scenario_.classes[static_cast<std::size_t>(k - 2)];
    const double from = BoundaryTime(k - 1);
    const double to = BoundaryTime(k);
    return sand * (1 - (settled + share * (seconds - from) / (to - from)) / 100);
  }
  const double last = BoundaryTime(kBoundaries);
  if (seconds >= scenario_.fines_end || scenario_.fines_end <= last) return 0;
  // Ever fewer grains of the finest sizes: the signal levels out onto the
  // baseline rather than meeting it at an angle.
  const double fines = 100 - settled_at_[kBoundaries - 1];
  const double left = 1 - (seconds - last) / (scenario_.fines_end - last);
  return sand * fines * left * left / 100;
}

int SettlingTube::ClosingBoundary(double seconds) const {
  // The boundary times never decrease, so the class is where the one before
  // it has passed and this one has not, searched for from the last class.
  int k = last_boundary_;
  while (k > 2 && seconds < BoundaryTime(k - 1)) --k;
  while (k <= kBoundaries && seconds >= BoundaryTime(k)) ++k;
  last_boundary_ = k;
  return k;
}

double SettlingTube::CleanSignal(Nanoseconds time) const {
  const double drift = scenario_.drift * ToSeconds(time) / 60;
  if (!introduced_at_ || time < *introduced_at_) return scenario_.baseline + drift;
  return scenario_.baseline + drift + scenario_.rise * Suspended(ToSeconds(time - *introduced_at_));
}

double SettlingTube::Noise(int channel, Nanoseconds time, double deviation) const {
  if (deviation == 0) return 0;
  const std::uint64_t key =
      Mix(scenario_.seed ^ Mix(static_cast<std::uint64_t>(channel) << 56 ^
                               static_cast<std::uint64_t>(time / kMicrosecond)));
  // Box-Muller on two uniforms drawn from the key.
  const double u1 = Uniform(Mix(key));
  const double u2 = Uniform(Mix(key + 1));
  return deviation * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

bool SettlingTube::SpikeAt(Nanoseconds time) const {
  if (scenario_.spikes_per_minute <= 0) return false;
  const auto slot = static_cast<std::uint64_t>(time / kSpikeLength);
  const double chance = scenario_.spikes_per_minute / 60 * ToSeconds(kSpikeLength);
  return Uniform(Mix(scenario_.seed * 0x5851F42D4C957F2Dull ^ Mix(slot))) < chance;
}

std::int16_t SettlingTube::TimedReplay(Nanoseconds time) {
  const auto& times = scenario_.replay_times;
  if (machine_.FollowsRecordedClock()) {
    // On the recorded session's clock every conversion falls on its recorded
    // moment, in the recorded order.
    while (replay_next_ < times.size() && times[replay_next_] < time) ++replay_next_;
    if (replay_next_ < times.size() && times[replay_next_] == time) {
      return scenario_.replay[replay_next_++];
    }
    return NearestRecorded(time);
  }
  // A replay converts close to the recorded conversions, never exactly at
  // them: a little earlier or later as the live machine was a little late or
  // quick. So it takes the recorded counts in their order, each by the first
  // conversion within reach of it; a conversion with none in reach (one the
  // recorded run did not make) takes the nearest count and uses none up.
  while (replay_next_ < times.size() && times[replay_next_] < time - kReplayReach) ++replay_next_;
  if (replay_next_ < times.size() && times[replay_next_] <= time + kReplayReach) {
    return scenario_.replay[replay_next_++];
  }
  return NearestRecorded(time);
}

bool SettlingTube::RecordedFailure(Nanoseconds time) const {
  // Only the recorded session's clock meets the failed conversions' moments.
  if (!machine_.FollowsRecordedClock()) return false;
  const auto& failures = scenario_.replay_failures;
  return std::binary_search(failures.begin(), failures.end(), time);
}

std::int16_t SettlingTube::NearestRecorded(Nanoseconds time) const {
  const auto& times = scenario_.replay_times;
  const auto later = std::lower_bound(times.begin(), times.end(), time);
  auto index = static_cast<std::size_t>(later - times.begin());
  if (index == times.size() || (index > 0 && time - times[index - 1] <= times[index] - time)) {
    --index;
  }
  return scenario_.replay[index];
}

std::optional<std::int16_t> SettlingTube::Sample(int channel, Nanoseconds time) {
  if (channel != 0) {
    const auto index = static_cast<std::size_t>(channel) % scenario_.levels.size();
    return ToCounts(scenario_.levels[index] + Noise(channel, time, scenario_.reference_noise));
  }
  if (RecordedFailure(time)) return std::nullopt;
  if (!scenario_.replay_times.empty()) return TimedReplay(time);
  if (!scenario_.replay.empty()) {
    // A recording plays as it was taken, from its first count until the introduction.
    std::size_t index = 0;
    if (introduced_at_ && time >= *introduced_at_) {
      index = static_cast<std::size_t>((time - *introduced_at_) / kReplayStep);
    }
    return scenario_.replay[std::min(index, scenario_.replay.size() - 1)];
  }
  double value = CleanSignal(time) + Noise(0, time, scenario_.noise);
  if (SpikeAt(time)) value -= scenario_.spike_depth;
  return ToCounts(value);
}

}  // namespace sim
