/*
 * Feeds scenario texts to ParseScenario and recorded counts to ParseRecordedSignal, and checks
 * both outcomes of each. The result is a variant: either the parsed value or a ScenarioError with
 * a line number and a message, so a test first asks which one it holds. Good texts are compared
 * field by field; bad ones run from a table that gives the line to blame and words the message
 * must contain. Recorded inputs are also written back with InputText and parsed again.
 */
#include "sim/instrument/scenario.h"

#include <gtest/gtest.h>

#include <ostream>

namespace sim {
namespace {

// Also covers a comment on a line of its own and one after a value.
TEST(ParseScenario, ReadsEverySetting) {
  const auto parsed = ParseScenario(
      "# a silty sample\n"
      "baseline 120\n"
      "rise 2500.5   # counts\n"
      "noise 0.5\n"
      "reference-noise 0\n"
      "drift -3\n"
      "spikes 2 350\n"
      "introduce after 12.5\n"
      "delay-factor 4\n"
      "coarse 3\n"
      "classes 0 0 1 2 4 8 12 16 20 20 10\n"
      "fines-end 178\n"
      "channel 3 -2000\n"
      "pacer 10\n"
      "seed 42\n"
      "fault board-error 9 run 30 device 2\n"
      "fault never-ready at 5\n");
  // The message after << is evaluated only when the assertion fails, so std::get<ScenarioError>
  // does not throw on a good parse.
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<ScenarioError>(parsed).Text();
  const auto& scenario = std::get<Scenario>(parsed);
  EXPECT_EQ(scenario.baseline, 120);
  // Exact comparison works because 2500.5, like the other fractions in this text, has an exact
  // binary form.
  EXPECT_EQ(scenario.rise, 2500.5);
  EXPECT_EQ(scenario.noise, 0.5);
  EXPECT_EQ(scenario.reference_noise, 0);
  EXPECT_EQ(scenario.drift, -3);
  EXPECT_EQ(scenario.spikes_per_minute, 2);
  EXPECT_EQ(scenario.spike_depth, 350);
  EXPECT_EQ(scenario.introduce_after, 12.5);
  EXPECT_EQ(scenario.delay_factor, 4);
  EXPECT_EQ(scenario.coarse, 3);
  // The last of eleven classes. Together they make 93, below the 100 above which the parser
  // refuses them.
  EXPECT_EQ(scenario.classes[10], 10);
  EXPECT_EQ(scenario.fines_end, 178);
  EXPECT_EQ(scenario.levels[3], -2000);
  // Channel 4 is not named in the text, so it keeps its default of 16384; setting channel 3 must
  // not disturb it.
  EXPECT_EQ(scenario.levels[4], 4 * 4096);
  EXPECT_EQ(scenario.pacer_hertz, 10);
  EXPECT_EQ(scenario.seed, 42u);
  ASSERT_EQ(scenario.faults.size(), 2u);
  EXPECT_EQ(scenario.faults[0].kind, FaultKind::BoardError);
  EXPECT_EQ(scenario.faults[0].code, 9);
  EXPECT_EQ(scenario.faults[0].at, 30);
  // "run 30" counts within a paced run, while "at 5" in the second fault leaves in_run false.
  // Without a "device" the fault goes to device 1.
  EXPECT_TRUE(scenario.faults[0].in_run);
  EXPECT_EQ(scenario.faults[0].device, 2);
  EXPECT_EQ(scenario.faults[1].kind, FaultKind::NeverReady);
  EXPECT_FALSE(scenario.faults[1].in_run);
  EXPECT_EQ(scenario.faults[1].device, 1);
}

// Empty text is a valid scenario; were it an error, std::get would throw and fail the test. An
// empty introduce_after means that the sample waits to be introduced by a call.
TEST(ParseScenario, DefaultIsAManualSandSample) {
  const auto scenario = std::get<Scenario>(ParseScenario(""));
  EXPECT_FALSE(scenario.introduce_after);
  EXPECT_GE(scenario.baseline, 100);
  EXPECT_LE(scenario.baseline, 200);
  EXPECT_TRUE(scenario.replay.empty());
}

// Inside the block, indentation, blank lines and comments are passed over. The setting after "end"
// shows that normal parsing resumes there.
TEST(ParseScenario, ReplayBlockHoldsOneCountPerLine) {
  const auto parsed =
      ParseScenario("replay\n150\n  151\n\n3200 # the rise\nend\nintroduce manual\n");
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
  EXPECT_EQ(std::get<Scenario>(parsed).replay, (std::vector<std::int16_t>{150, 151, 3200}));
}

// Times are written in seconds and kept in whole nanoseconds: 0.000001 becomes 1000, and the last
// digit of 2.050000001 must survive the conversion.
TEST(ParseScenario, TimedReplayKeepsEachCountsMoment) {
  const auto parsed = ParseScenario("replay\n0.000001 150\n2.050000001 3310 # rise\nend\n");
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
  const auto& scenario = std::get<Scenario>(parsed);
  EXPECT_EQ(scenario.replay, (std::vector<std::int16_t>{150, 3310}));
  EXPECT_EQ(scenario.replay_times, (std::vector<std::int64_t>{1000, 2050000001}));
}

// One block feeds four lists: "clock" lines go to replay_clock, plain counts to replay, "none" to
// replay_failures, and keys, mouse, button and introduce to replay_inputs in the order written.
// Equal times are accepted, as at 0.5 and 0.6.
TEST(ParseScenario, ARecordedSessionKeepsItsClockAndInputsBesideItsCounts) {
  const auto parsed = ParseScenario(
      "recorded-clock live\nreplay\n0.5 clock\n0.5 150\n0.55 none\n0.6 key 13\n0.6 key 0 59 after "
      "2\n"
      "0.7 mouse -4 3\n0.8 button down\n0.9 introduce\n1.0 clock\nend\n");
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<ScenarioError>(parsed).Text();
  const auto& scenario = std::get<Scenario>(parsed);
  EXPECT_EQ(scenario.recorded_clock, ClockPolicy::Live);
  EXPECT_EQ(scenario.replay, (std::vector<std::int16_t>{150}));
  EXPECT_EQ(scenario.replay_clock, (std::vector<Nanoseconds>{500'000'000, kSecond}));
  EXPECT_EQ(scenario.replay_failures, (std::vector<Nanoseconds>{550'000'000}));
  ASSERT_EQ(scenario.replay_inputs.size(), 5u);
  const auto& inputs = scenario.replay_inputs;
  EXPECT_EQ(inputs[0].key, "\r");
  // Key 0 takes a second byte, here 59, which is ';'. The length of 2 must be given, or the string
  // would end at its zero byte.
  EXPECT_EQ(inputs[1].key, std::string("\0;", 2));
  EXPECT_EQ(inputs[1].pass, 2);
  EXPECT_EQ(inputs[1].time, 600'000'000);
  EXPECT_EQ(inputs[2].kind, RecordedInput::Kind::Mouse);
  EXPECT_EQ(inputs[2].dx, -4);
  EXPECT_EQ(inputs[2].dy, 3);
  EXPECT_TRUE(inputs[3].down);
  EXPECT_EQ(inputs[4].kind, RecordedInput::Kind::Introduce);
  // Each input must survive being written and read again. InputText leaves out the time, so a "0 "
  // is put in front to make a valid replay line, and the two texts are compared.
  for (const auto& input : inputs) {
    const std::string line = "0 " + InputText(input);
    const auto again = ParseScenario("replay\n" + line + "\nend\n");
    ASSERT_TRUE(std::holds_alternative<Scenario>(again)) << line;
    EXPECT_EQ(InputText(std::get<Scenario>(again).replay_inputs.at(0)), InputText(input));
  }
}

// Lines are counted from 1, blank ones included.
struct BadScenario {
  const char* name;
  const char* text;
  int line;
  const char* words;  // part of the message
};
// CTest lists the case by its name rather than its bytes.
void PrintTo(const BadScenario& c, std::ostream* out) {
  *out << c.name;
}

class ParseScenarioError : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ParseScenarioError, NamesTheLineAndTheProblem) {
  const auto parsed = ParseScenario(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<ScenarioError>(parsed));
  const auto& error = std::get<ScenarioError>(parsed);
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_NE(error.message.find(GetParam().words), std::string::npos) << error.message;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(error.Text().rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ParseScenarioError,
    ::testing::Values(
        BadScenario{"UnknownKey", "baseline 100\nwobble 3\n", 2, "unknown setting \"wobble\""},
        BadScenario{"NotANumber", "\n\nrise lots\n", 3, "\"lots\" is not a number"},
        BadScenario{"TrailingJunk", "noise 2x\n", 1, "\"2x\""},
        BadScenario{"MissingValue", "baseline\n", 1, "takes 1 value"},
        BadScenario{"BaselineOutOfRange", "baseline 40000\n", 1, "not a number"},
        BadScenario{"ClassesTooMany", "classes 50 50 10 0 0 0 0 0 0 0 0\n", 1, "more than 100"},
        BadScenario{"ClassesTooFew", "classes 1 2 3\n", 1, "takes 11 values"},
        BadScenario{"Introduce", "introduce soon\n", 1, "introduce after SECONDS"},
        BadScenario{"ZeroPacer", "pacer 0\n", 1, "above 0"},
        BadScenario{"ChannelZero", "channel 0 100\n", 1, "channel is a number from 1"},
        BadScenario{"DelayFactor", "delay-factor -1\n", 1, "delay factor"},
        BadScenario{"FaultKind", "fault gremlins at 3\n", 1, "unknown fault"},
        BadScenario{"BoardErrorCode", "fault board-error 16 at 3\n", 1, "1 to 15"},
        BadScenario{"FaultWhen", "fault overrun 3\n", 1, "\"at N\""},
        BadScenario{"FaultExtra", "fault overrun at 3 please\n", 1, "unexpected \"please\""},
        BadScenario{"ReplayValue", "replay\n100\n7e3\nend\n", 3, "recorded count"},
        BadScenario{"ReplayUnended", "seed 3\nreplay\n100\n", 2, "no \"end\""},
        BadScenario{"ReplayMixed", "replay\n1.0 100\n101\nend\n", 3, "not both"},
        BadScenario{"ReplayTimeBack", "replay\n2 100\n1.5 101\nend\n", 3, "go back"},
        BadScenario{"ReplayTime", "replay\n-1 100\nend\n", 2, "recorded time"},
        BadScenario{"ReplayTooMany", "replay\n1 2 3\nend\n", 2, "recorded count"},
        BadScenario{"RecordedClock", "recorded-clock slow\n", 1, "recorded-clock live"},
        BadScenario{"ClockBack", "replay\n2 clock\n1 150\n1.5 clock\nend\n", 4, "go back"},
        BadScenario{"InputBack", "replay\n\n2 key 13\n1 key 13\nend\n", 4, "go back"},
        BadScenario{"ClockAmongCounts", "replay\n150\n1 clock\nend\n", 3, "not both"},
        BadScenario{"CountAfterClock", "replay\n1 clock\n150\nend\n", 3, "not both"},
        BadScenario{"KeyByte", "replay\n1 key 256\nend\n", 2, "key BYTE"},
        BadScenario{"LoneZeroKey", "replay\n1 key 0\nend\n", 2, "key BYTE"},
        BadScenario{"MouseStep", "replay\n1 mouse 40000 0\nend\n", 2, "mouse DX DY"},
        BadScenario{"Button", "replay\n1 button sideways\nend\n", 2, "button down|up"},
        BadScenario{"Pass", "replay\n1 introduce after 0\nend\n", 2, "introduce"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ParseRecordedSignal, OneCountPerLine) {
  const auto parsed = ParseRecordedSignal("100\r\n101\r\n\r\n-5\r\n");
  ASSERT_TRUE((std::holds_alternative<std::vector<std::int16_t>>(parsed)));
  EXPECT_EQ(std::get<std::vector<std::int16_t>>(parsed), (std::vector<std::int16_t>{100, 101, -5}));
  const auto bad = ParseRecordedSignal("100\n99999\n");
  ASSERT_TRUE(std::holds_alternative<ScenarioError>(bad));
  EXPECT_EQ(std::get<ScenarioError>(bad).line, 2);
}

}  // namespace
}  // namespace sim
