// The settling-tube sensor on analog channel 0 and the steady reference
// voltages on the other channels.
//
// Before the sample the tube reads its baseline. At the introduction the
// signal jumps by the scenario's rise; then it falls as the grains settle
// past the sensor. The tube is calibrated by the settling time of each phi
// boundary, the class-time table plus the sampling delay: the grains of a
// half-phi class pass the sensor evenly between the boundary times that
// enclose the class, so at each boundary the signal has fallen by the
// percentages of all coarser classes. The grains finer than 4 phi settle
// between the last boundary and the scenario's fines-end time, fewer and
// fewer towards its end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/boards/analog_source.h"
#include "sim/instrument/scenario.h"
#include "sim/machine.h"

namespace sim {

class SettlingTube : public AnalogSource {
 public:
  static constexpr int kBoundaries = 12;
  // Seconds after the introduction at which each phi boundary settles, before the delay.
  static constexpr std::array<double, kBoundaries> kClassTimes = {4.2,  5.1, 6.0, 7.1, 9,  11.3,
                                                                  14.5, 21,  31,  50,  94, 160};
  static constexpr double kTimeStep = 0.05;

  SettlingTube(Machine& machine, const Scenario& scenario);
  ~SettlingTube() override;
  SettlingTube(const SettlingTube&) = delete;
  SettlingTube& operator=(const SettlingTube&) = delete;

  std::optional<std::int16_t> Sample(int channel, Nanoseconds time) override;

  // The sample goes in now; a later call starts a new sample.
  void Introduce();
  std::optional<Nanoseconds> IntroducedAt() const { return introduced_at_; }
  // Seconds after the introduction at which boundary k (1-12) settles.
  double BoundaryTime(int k) const;
  // The noiseless signal of channel 0, counts.
  double CleanSignal(Nanoseconds time) const;

 private:
  // Share of the rise still in suspension `seconds` after the introduction.
  inline double Suspended(double seconds) const;  // inline: every conversion of the run
  // The boundary k (2-12) that closes the class settling past the sensor at
  // `seconds`, from the first boundary on; 13 past the last boundary.
  int ClosingBoundary(double seconds) const;
  // Inline, as every conversion's sample takes it.
  inline double Noise(int channel, Nanoseconds time, double deviation) const;
  bool SpikeAt(Nanoseconds time) const;
  std::int16_t TimedReplay(Nanoseconds time);
  // A recorded conversion at `time` got no reading.
  bool RecordedFailure(Nanoseconds time) const;
  // The recorded count nearest to `time`, for a conversion the recorded run did not make.
  std::int16_t NearestRecorded(Nanoseconds time) const;

  Machine& machine_;
  Scenario scenario_;
  std::array<double, kBoundaries> boundary_times_{};  // each conversion looks them up
  // Percent of the sand down at boundary k (1-12), summed class by class in
  // order, and in the last entry all of it.
  std::array<double, kBoundaries> settled_at_{};
  // Where the last search ended: conversions come in time order, so the next
  // one nearly always falls in the same class. It changes no result.
  mutable int last_boundary_ = 2;
  std::optional<Nanoseconds> introduced_at_;
  EventQueue::EventId introduce_event_ = 0;
  std::size_t replay_next_ = 0;  // the first recorded conversion of a timed replay not yet replayed
};

}  // namespace sim
