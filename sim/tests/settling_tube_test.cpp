/*
 * Checks the signal of the simulated settling tube against values worked out by hand from a known
 * scenario. The sample goes in when the machine's clock passes the introduction time or when
 * Introduce is called, and from then on the signal starts high and falls as the size classes
 * settle. Sample and CleanSignal take the moment as an argument, so moments may be asked for in
 * any order once the introduction has happened. Other tests add noise, spikes, drift or a recorded
 * replay, one at a time.
 */
#include "sim/instrument/settling_tube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace sim {
namespace {

// At() counts from this moment, and KnownSample() introduces the sample at it.
constexpr Nanoseconds kIntroduction = 3 * kSecond;

class SettlingTubeTest : public ::testing::Test {
 protected:
  // With a rise of 4000 one percent is 40 counts, and with no noise the signal can be checked to
  // within rounding. It starts at 100 + 4000 = 4100.
  static Scenario KnownSample() {
    Scenario scenario;
    scenario.baseline = 100;
    scenario.rise = 4000;
    scenario.noise = 0;
    scenario.introduce_after = ToSeconds(kIntroduction);
    scenario.classes = {2, 3, 5, 8, 12, 15, 15, 12, 10, 8, 5};  // 95; 5 finer than 4 phi
    return scenario;
  }
  std::int16_t At(SettlingTube& tube, double seconds_after_introduction) {
    return tube.Sample(0, kIntroduction + FromSeconds(seconds_after_introduction)).value();
  }
  // Sampling a later time does not introduce the sample; the clock itself must pass that moment,
  // so this idles until it has. The assertion leaves only this helper when it fails.
  void IntroduceOnTime(SettlingTube& tube) {
    while (machine_.Now() < kIntroduction + kSecond) machine_.IdleUntil(kIntroduction + kSecond);
    ASSERT_EQ(tube.IntroducedAt(), kIntroduction);
  }

  Machine machine_;
};

TEST_F(SettlingTubeTest, SignalFallsByTheClassPercentagesAtTheBoundaryTimes) {
  const Scenario scenario = KnownSample();
  SettlingTube tube(machine_, scenario);
  IntroduceOnTime(tube);
  // Despite its name this is the height still left above the baseline, the full 4000 at the first
  // boundary.
  const double drop =
      tube.Sample(0, kIntroduction + FromSeconds(tube.BoundaryTime(1))).value() - 100;
  EXPECT_NEAR(drop, 4000, 1) << "nothing coarser than the first boundary";
  // Boundary k closes classes[k - 2]: between boundaries 1 and 2 the signal loses 2 percent, 80
  // counts. The tolerance of 1 allows for both samples being whole counts.
  for (int k = 2; k <= SettlingTube::kBoundaries; ++k) {
    const int before = At(tube, tube.BoundaryTime(k - 1));
    const int after = At(tube, tube.BoundaryTime(k));
    const double percent = scenario.classes[static_cast<std::size_t>(k - 2)];
    EXPECT_NEAR(before - after, 4000 * percent / 100, 1) << "class " << k;
  }
  // The classes make 95 percent, so 5 percent, 200 counts, is still up at the last boundary and
  // must be gone by fines_end.
  EXPECT_NEAR(At(tube, tube.BoundaryTime(12)) - 100, 4000 * 0.05, 1) << "the fines are left";
  EXPECT_EQ(At(tube, scenario.fines_end), 100);
  EXPECT_EQ(At(tube, 400), 100);
}

TEST_F(SettlingTubeTest, TheSignalAtAMomentDoesNotDependOnTheMomentsAskedBefore) {
  const Scenario scenario = KnownSample();
  SettlingTube forward(machine_, scenario);
  SettlingTube jumping(machine_, scenario);
  IntroduceOnTime(forward);
  // Both tubes hang on one machine, so running its clock once has introduced both samples.
  ASSERT_EQ(jumping.IntroducedAt(), kIntroduction);
  // Every class, both sides of each boundary and the fines, asked in time
  // order of one tube and out of it (back and forth across classes) of the other.
  std::vector<Nanoseconds> moments;
  for (int k = 1; k <= SettlingTube::kBoundaries; ++k) {
    const Nanoseconds at = kIntroduction + FromSeconds(forward.BoundaryTime(k));
    moments.insert(moments.end(), {at - kMillisecond, at, at + kMillisecond});
  }
  moments.push_back(kIntroduction + FromSeconds(scenario.fines_end - 1));
  moments.push_back(kIntroduction + FromSeconds(scenario.fines_end + 1));
  std::vector<double> in_order;
  for (const Nanoseconds moment : moments) in_order.push_back(forward.CleanSignal(moment));
  for (std::size_t step = 0; step < moments.size(); ++step) {
    // Visits each moment once, from the two ends in turn: last, first, last but one, second and so
    // on, so that neighbouring calls lie far apart.
    const std::size_t index = step % 2 == 0 ? moments.size() - 1 - step / 2 : step / 2;
    // Exact equality on purpose: the order of the calls must not change even the last bit.
    EXPECT_EQ(jumping.CleanSignal(moments[index]), in_order[index]) << "moment " << index;
  }
}

TEST_F(SettlingTubeTest, BoundariesIncludeTheSamplingDelay) {
  Scenario scenario = KnownSample();
  scenario.delay_factor = 0;
  SettlingTube tube(machine_, scenario);
  EXPECT_DOUBLE_EQ(tube.BoundaryTime(1), 4.2);
  EXPECT_DOUBLE_EQ(tube.BoundaryTime(12), 160);
  scenario.delay_factor = 10;
  SettlingTube delayed(machine_, scenario);
  // A delay factor of 10 adds half a second to 4.2, which is 0.05 s for each unit.
  EXPECT_DOUBLE_EQ(delayed.BoundaryTime(1), 4.7);
}

// Coarse grains take 10 percent, 400 counts, before the first boundary. The class percentages then
// apply to the 3600 left, not to the full 4000: after the first class 3600 * 0.98 = 3528 remain
// above the baseline.
TEST_F(SettlingTubeTest, CoarseGrainsSettleBeforeTheFirstBoundary) {
  Scenario scenario = KnownSample();
  scenario.coarse = 10;
  SettlingTube tube(machine_, scenario);
  IntroduceOnTime(tube);
  EXPECT_EQ(At(tube, 0), 4100);
  EXPECT_NEAR(At(tube, tube.BoundaryTime(1)), 100 + 3600, 1);
  EXPECT_NEAR(At(tube, tube.BoundaryTime(2)), 100 + 3600 * 0.98, 1);
}

TEST_F(SettlingTubeTest, BaselineBeforeTheSampleAndSuddenRiseAtIt) {
  SettlingTube tube(machine_, KnownSample());
  EXPECT_EQ(tube.Sample(0, kIntroduction - kMillisecond), 100);
  IntroduceOnTime(tube);
  // Asked again after the introduction, the moment before it must still give the baseline.
  EXPECT_EQ(tube.Sample(0, kIntroduction - kMillisecond), 100);
  EXPECT_EQ(tube.Sample(0, kIntroduction), 4100);
}

TEST_F(SettlingTubeTest, ManualIntroductionWaitsForTheCall) {
  Scenario scenario = KnownSample();
  scenario.introduce_after.reset();
  SettlingTube tube(machine_, scenario);
  // A minute goes by without an introduction, so only the call below can bring one about.
  machine_.IdleUntil(60 * kSecond);
  EXPECT_FALSE(tube.IntroducedAt());
  tube.Introduce();
  EXPECT_EQ(tube.IntroducedAt(), machine_.Now());
}

TEST_F(SettlingTubeTest, NoiseIsRepeatableAndHasTheScenariosSpread) {
  Scenario scenario = KnownSample();
  scenario.noise = 3;
  SettlingTube tube(machine_, scenario);
  SettlingTube twin(machine_, scenario);
  double sum = 0;
  double squares = 0;
  constexpr int kSamples = 4000;
  for (int k = 0; k < kSamples; ++k) {
    // Half a millisecond apart, so all 4000 samples lie within the first two seconds and the
    // signal under the noise stays at 100.
    const Nanoseconds time = k * 50 * kMillisecond / 100;
    const int value = tube.Sample(0, time).value();
    ASSERT_EQ(value, twin.Sample(0, time));
    sum += value - 100;
    squares += (value - 100) * (value - 100);
  }
  // The mean of 4000 samples with a spread of 3 strays by about 0.05, so 0.3 leaves ample room.
  EXPECT_NEAR(sum / kSamples, 0, 0.3);
  EXPECT_NEAR(std::sqrt(squares / kSamples), 3, 0.3);
}

TEST_F(SettlingTubeTest, SpikesPullTheSignalDown) {
  Scenario scenario = KnownSample();
  scenario.spikes_per_minute = 30;
  scenario.spike_depth = 500;
  SettlingTube tube(machine_, scenario);
  int spikes = 0;
  // The clock is never run here, so the sample is not introduced and the level stays at 100 for
  // all ten minutes.
  for (int slot = 0; slot < 1200 * 10; ++slot) {  // ten minutes of 50 ms slots
    const int value = tube.Sample(0, slot * 50 * kMillisecond + kMillisecond).value();
    if (value != 100) {
      // A spike takes its whole depth, 100 - 500 = -400; nothing in between may occur.
      EXPECT_EQ(value, -400);
      ++spikes;
    }
  }
  // 30 spikes a minute over ten minutes make about 300; the bounds leave room for chance.
  EXPECT_GT(spikes, 200);
  EXPECT_LT(spikes, 400);
}

TEST_F(SettlingTubeTest, DriftIsCountsPerMinute) {
  Scenario scenario = KnownSample();
  scenario.drift = 6;
  SettlingTube tube(machine_, scenario);
  EXPECT_EQ(tube.Sample(0, 0), 100);
  // Half a minute at 6 counts a minute is 3 counts.
  EXPECT_EQ(tube.Sample(0, 30 * kSecond), 103);
}

// The count played is the whole number of 50 ms steps since the introduction: 49 ms gives the
// first, 50 ms the second, 100 ms the third. One second would be step 20, past the end, so the
// last count stays. Before the introduction the first count is given.
TEST_F(SettlingTubeTest, ReplayPlaysTwentyCountsASecondFromTheIntroduction) {
  Scenario scenario = KnownSample();
  scenario.replay = {150, 151, 3300, 3200};
  SettlingTube tube(machine_, scenario);
  IntroduceOnTime(tube);
  EXPECT_EQ(tube.Sample(0, 0), 150);
  EXPECT_EQ(tube.Sample(0, kIntroduction + 49 * kMillisecond), 150);
  EXPECT_EQ(tube.Sample(0, kIntroduction + 50 * kMillisecond), 151);
  EXPECT_EQ(tube.Sample(0, kIntroduction + 100 * kMillisecond), 3300);
  EXPECT_EQ(tube.Sample(0, kIntroduction + kSecond), 3200) << "the last count holds";
}

struct ReplayCase {
  const char* name;
  Nanoseconds shift;  // of every replayed conversion against the recorded one
};

// CTest lists a case by its name rather than its bytes.
void PrintTo(const ReplayCase& c, std::ostream* out) {
  *out << c.name;
}

class TimedReplay : public ::testing::TestWithParam<ReplayCase> {};

// A live machine a few milliseconds late or quick at the start of a paced
// run shifts all its conversions against the replay's: the same counts
// replay all the same, in order.
TEST_P(TimedReplay, ReplaysTheRecordedCountsInOrderWhereverTheConversionsFall) {
  // This suite does not use the SettlingTubeTest fixture, so it needs a machine of its own.
  Machine machine;
  Scenario scenario;
  scenario.replay = {150, 152, 3300, 3250, 3240};
  scenario.replay_times = {kSecond, kSecond + 50 * kMillisecond, kSecond + 100 * kMillisecond,
                           kSecond + 150 * kMillisecond, kSecond + 200 * kMillisecond};
  SettlingTube tube(machine, scenario);
  tube.Introduce();  // a recording of a real sensor holds its own rise
  EXPECT_EQ(tube.Sample(0, 0), 150) << "before the recording: its first count";
  for (std::size_t k = 0; k < scenario.replay.size(); ++k) {
    // Picking the nearest recorded time would not be enough. With a shift of -30 ms, conversion 2
    // falls at 1.07 s, nearer to the count of 1.05 s than to its own at 1.1 s, yet 3300 is
    // expected.
    EXPECT_EQ(tube.Sample(0, scenario.replay_times[k] + GetParam().shift), scenario.replay[k])
        << "conversion " << k;
  }
  EXPECT_EQ(tube.Sample(0, 60 * kSecond), 3240) << "after the recording: its last count";
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, TimedReplay,
    ::testing::Values(ReplayCase{"Exact", 0}, ReplayCase{"LiveWasLate", -30 * kMillisecond},
                      ReplayCase{"LiveWasQuick", 40 * kMillisecond},
                      ReplayCase{"AFractionOfAMillisecond", 300 * kMicrosecond}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SettlingTubeTest, AReplayConversionTheRecordingDidNotMakeTakesTheNearestCount) {
  Scenario scenario;
  scenario.replay = {150, 3300, 3250};
  scenario.replay_times = {kSecond, 2 * kSecond, 2 * kSecond + 50 * kMillisecond};
  SettlingTube tube(machine_, scenario);
  EXPECT_EQ(tube.Sample(0, kSecond), 150);
  // At 1.4 s the count of 1 s is 0.4 s away and that of 2 s is 0.6 s away; at 1.6 s it is the
  // other way round.
  EXPECT_EQ(tube.Sample(0, kSecond + 400 * kMillisecond), 150);
  EXPECT_EQ(tube.Sample(0, kSecond + 600 * kMillisecond), 3300) << "nearer the later";
  EXPECT_EQ(tube.Sample(0, 2 * kSecond), 3300) << "the extra conversions used nothing up";
  EXPECT_EQ(tube.Sample(0, 2 * kSecond + 50 * kMillisecond), 3250);
}

// Without noise channel 1 gives its default level, 4096, channel 5 the level set above, and a
// channel as high as 100 reads 0.
TEST_F(SettlingTubeTest, OtherChannelsCarryTheReferenceLevels) {
  Scenario scenario = KnownSample();
  scenario.reference_noise = 0;
  scenario.levels[5] = -1234;
  SettlingTube tube(machine_, scenario);
  EXPECT_EQ(tube.Sample(1, 0), 4096);
  EXPECT_EQ(tube.Sample(5, 0), -1234);
  EXPECT_EQ(tube.Sample(100, 0), 0);
}

}  // namespace
}  // namespace sim
