#include "signals/signal_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/testing/test_files.h"
#include "sim/instrument/scenario.h"

namespace signals {
namespace {

namespace fs = std::filesystem;

using platform::testing::ReadFile;

class SignalRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    path_ = fs::temp_directory_path() / ("gdl-recording-" + std::to_string(entropy()) + ".txt");
  }
  void TearDown() override { fs::remove(path_); }
  fs::path path_;
};

TEST_F(SignalRecorderTest, TheFileIsAWholeReplayingScenarioAfterEveryConversion) {
  std::string error;
  auto recorder = SignalRecorder::Create(path_, "serial:/dev/ttyUSB0,9600", "seed 4\n",
                                         sim::ClockPolicy::Live, "2000-03-15T10:20:30", error);
  ASSERT_TRUE(recorder) << error;
  recorder->Record(1500, 150);
  // What a crash here leaves behind replays.
  auto parsed = sim::ParseScenario(ReadFile(path_));
  ASSERT_TRUE(std::holds_alternative<sim::Scenario>(parsed))
      << std::get<sim::ScenarioError>(parsed).Text();
  EXPECT_EQ(std::get<sim::Scenario>(parsed).replay, (std::vector<std::int16_t>{150}));

  recorder->RecordClock(sim::kSecond);
  auto escape = sim::RecordedInput::Key("\x1b");
  escape.time = sim::kSecond;
  escape.pass = 2;
  recorder->RecordInput(escape);
  recorder->Record(sim::kSecond + 50 * sim::kMillisecond, std::nullopt);
  recorder->Record(2 * sim::kSecond + 7, -3310);
  parsed = sim::ParseScenario(ReadFile(path_));
  ASSERT_TRUE(std::holds_alternative<sim::Scenario>(parsed))
      << std::get<sim::ScenarioError>(parsed).Text();
  const auto& scenario = std::get<sim::Scenario>(parsed);
  EXPECT_EQ(scenario.seed, 4u);
  EXPECT_EQ(scenario.recorded_clock, sim::ClockPolicy::Live);
  EXPECT_EQ(scenario.started, "2000-03-15T10:20:30");
  EXPECT_EQ(scenario.replay, (std::vector<std::int16_t>{150, -3310}));
  EXPECT_EQ(scenario.replay_times, (std::vector<std::int64_t>{1500, 2 * sim::kSecond + 7}));
  EXPECT_EQ(scenario.replay_clock, (std::vector<std::int64_t>{sim::kSecond}));
  EXPECT_EQ(scenario.replay_failures,
            (std::vector<std::int64_t>{sim::kSecond + 50 * sim::kMillisecond}));
  ASSERT_EQ(scenario.replay_inputs.size(), 1u);
  EXPECT_EQ(scenario.replay_inputs[0].key, "\x1b");
  EXPECT_EQ(scenario.replay_inputs[0].time, sim::kSecond);
  EXPECT_EQ(scenario.replay_inputs[0].pass, 2);
  const std::string text = ReadFile(path_);
  EXPECT_NE(text.find("1.000000000 clock\n1.000000000 key 27 after 2\n"
                      "1.050000000 none # no reading\n2.000000007 -3310\nend\n"),
            std::string::npos)
      << text;
}

TEST_F(SignalRecorderTest, AFileThatCannotBeWrittenIsAClearMessage) {
  std::string error;
  EXPECT_FALSE(SignalRecorder::Create(path_ / "sub" / "rec.txt", "tube", "", sim::ClockPolicy::Fast,
                                      "2000-03-15T10:20:30", error));
  EXPECT_NE(error.find("cannot write the recording"), std::string::npos);
  EXPECT_NE(error.find("(No such file or directory)"), std::string::npos) << error;
}

TEST(WithoutReplay, KeepsTheSettingsAndDropsTheRecordedSignal) {
  EXPECT_EQ(WithoutReplay("seed 3\nreplay\n150\n  end # done\npacer 10\nreplay\n1 2\nend\n"),
            "seed 3\npacer 10\n");
}

}  // namespace
}  // namespace signals
