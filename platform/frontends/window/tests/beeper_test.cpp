#include "platform/frontends/window/beeper.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/frontends/window/tests/tone.h"

namespace platform {
namespace {

TEST(SquareWaveTest, TheBeepIsThePcSpeakersToneForAQuarterOfASecond) {
  constexpr int kRate = 48000;
  SquareWave wave(kRate);
  wave.Start(kBeepFrequencyHz, kBeepMilliseconds);
  std::vector<std::int16_t> samples(kRate / 2, 1);
  wave.Fill(samples.data(), static_cast<int>(samples.size()));
  const testing::Tone tone = testing::MeasureTone(samples, kRate);
  EXPECT_EQ(tone.samples, kRate / 4);
  // The timer's count of 1491 gives 800.26 Hz.
  EXPECT_NEAR(tone.frequency, 800.26, 0.5);
  EXPECT_FALSE(wave.Sounding());
}

TEST(SquareWaveTest, ABeepDuringABeepStartsItAgain) {
  SquareWave wave(8000);
  wave.Start(kBeepFrequencyHz, kBeepMilliseconds);
  std::vector<std::int16_t> samples(1000);
  wave.Fill(samples.data(), 1000);
  wave.Start(kBeepFrequencyHz, kBeepMilliseconds);
  samples.assign(4000, 1);
  wave.Fill(samples.data(), 4000);
  EXPECT_EQ(testing::MeasureTone(samples, 8000).samples, 2000);
}

}  // namespace
}  // namespace platform
