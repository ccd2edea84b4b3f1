#include "sim/interrupt_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sim {
namespace {

// One step of the processor and the devices: a line raised, a request taken
// (with the vector the controllers give, or none), or a non-specific end of
// interrupt to the first controller.
struct Step {
  enum Kind { Raise, Take, EndOfInterrupt } kind;
  int value = 0;  // Raise: the line; Take: the vector, or -1 for none
};

struct Case {
  std::string name;
  std::uint8_t master_mask;
  std::uint8_t slave_mask;
  std::vector<Step> steps;
};

constexpr int kNone = -1;

class InterruptPriority : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptPriority, TheControllersPresentTheHighestPriorityRequest) {
  const Case& test = GetParam();
  InterruptControllers controllers;
  controllers.master().Write(1, test.master_mask);
  controllers.slave().Write(1, test.slave_mask);
  for (std::size_t index = 0; index < test.steps.size(); ++index) {
    const Step& step = test.steps[index];
    switch (step.kind) {
      case Step::Raise:
        controllers.Request(step.value);
        break;
      case Step::Take: {
        const std::optional<std::uint8_t> vector = controllers.Acknowledge();
        EXPECT_EQ(vector ? int{*vector} : kNone, step.value) << "step " << index;
        break;
      }
      case Step::EndOfInterrupt:
        controllers.master().Write(0, 0x20);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InterruptPriority,
    ::testing::Values(
        // Line 3 before line 5; line 5 waits while line 3 is in service.
        Case{"LowerLineFirst",
             0x00,
             0xFF,
             {{Step::Raise, 5},
              {Step::Raise, 3},
              {Step::Take, 0x0B},
              {Step::Take, kNone},
              {Step::EndOfInterrupt},
              {Step::Take, 0x0D},
              {Step::Take, kNone}}},
        Case{"AMaskedLineWaits",
             0x08,
             0xFF,
             {{Step::Raise, 3}, {Step::Raise, 5}, {Step::Take, 0x0D}, {Step::Take, kNone}}},
        // A higher priority nests into a lower one in service; the end of
        // interrupt ends the highest in service first.
        Case{"AHigherLineNests",
             0x00,
             0xFF,
             {{Step::Raise, 5},
              {Step::Take, 0x0D},
              {Step::Raise, 6},
              {Step::Raise, 2},
              {Step::Take, 0x0A},
              {Step::Take, kNone},
              {Step::EndOfInterrupt},
              {Step::Take, kNone},
              {Step::EndOfInterrupt},
              {Step::Take, 0x0E}}},
        Case{"ALineRaisedAgainWaitsForItsEnd",
             0x00,
             0xFF,
             {{Step::Raise, 5},
              {Step::Take, 0x0D},
              {Step::Raise, 5},
              {Step::Take, kNone},
              {Step::EndOfInterrupt},
              {Step::Take, 0x0D}}},
        Case{"TheSecondControllerThroughTheCascade",
             0xFB,
             0x00,
             {{Step::Raise, 13}, {Step::Raise, 10}, {Step::Take, 0x72}, {Step::Take, kNone}}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
}  // namespace sim
