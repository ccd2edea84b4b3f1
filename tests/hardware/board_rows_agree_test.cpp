// The driver's row of each type code against the simulated board family of
// the same code: what both describe must be the same, so that a board family
// added on one side and not the other, or changed on one side only, shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "daq/device_types.h"
#include "sim/boards/analog_section.h"
#include "sim/boards/board_family.h"

namespace hardware_tests {
namespace {

using daq::AnalogFamily;
using daq::CounterKind;
using daq::DeviceType;
using daq::FamilyRoutine;
using sim::BoardFamily;
using sim::DeviceKind;

constexpr std::uint16_t ChipPorts = 4;
constexpr std::uint16_t HostInterfacePorts = 8;  // set up by INIT from the base
constexpr std::uint16_t ModuleWindowPorts = 8;   // module registers 0-6, each two ports

DeviceKind KindOf(const DeviceType& row) {
  switch (row.Analog) {
    case AnalogFamily::Module:
      return DeviceKind::AnalogModule;
    case AnalogFamily::CommandDriven:
      return DeviceKind::CommandBoard;
    case AnalogFamily::RegisterDriven:
      return DeviceKind::RegisterBoard;
    case AnalogFamily::None:
      break;
  }
  return row.Counter == CounterKind::FiveCounterModule ? DeviceKind::CounterModule
                                                       : DeviceKind::RegisterBoard;
}

std::vector<std::uint16_t> ChipOffsetsOf(const DeviceType& row) {
  switch (row.Counter) {
    case CounterKind::Chip8253:
      return {row.CounterOffset};
    case CounterKind::ThreeChips:
      return {row.CounterOffset, static_cast<std::uint16_t>(2 * row.CounterOffset),
              static_cast<std::uint16_t>(3 * row.CounterOffset)};
    default:
      return {};
  }
}

// One past the highest port from the base that the driver reaches on a board
// on the bus: its reset, its analog section, its chips and its host interface.
std::uint16_t PortsReachedBy(const DeviceType& row) {
  using Action = daq::ResetStep::Action;
  int end = 0;
  const auto reach = [&end](int first, int count) { end = std::max(end, first + count); };
  for (const auto& step : row.Reset) {
    if (step.Do == Action::CounterChip) {
      reach(step.Offset, ChipPorts);
    } else if (step.Do == Action::PowerOnValue) {
      reach(0, 2);
    } else if (step.Do != Action::MaskLine && step.Do != Action::UnmaskLine) {
      reach(step.Offset, 1);
    }
  }
  if (row.Analog == AnalogFamily::RegisterDriven) reach(row.AnalogOffset, 4);
  if (row.Analog == AnalogFamily::CommandDriven) reach(row.AnalogOffset, 8);
  for (const std::uint16_t chip : ChipOffsetsOf(row)) reach(chip, ChipPorts);
  if (row.WindowOffset) {
    reach(0, HostInterfacePorts);
    reach(*row.WindowOffset, ModuleWindowPorts);
  }
  return static_cast<std::uint16_t>(end);
}

bool ReadsBoardStatus(const DeviceType& row) {
  return row.Service == FamilyRoutine::Multifunction ||
         row.Service == FamilyRoutine::HostMultifunction ||
         row.Service == FamilyRoutine::HostInterface;
}

void ExpectRowMatchesFamily(const DeviceType& row, const BoardFamily& family) {
  EXPECT_EQ(KindOf(row), family.kind);
  const bool on_bus =
      family.kind == DeviceKind::RegisterBoard || family.kind == DeviceKind::CommandBoard;
  const bool analog_on_bus = on_bus && row.Analog != AnalogFamily::None;
  ASSERT_EQ(family.analog.has_value(), analog_on_bus);
  if (analog_on_bus) {
    EXPECT_EQ(row.AnalogOffset, *family.analog);
  }
  if (row.Analog != AnalogFamily::None) {
    ASSERT_TRUE(row.Limits.has_value());
    EXPECT_EQ(row.Limits->LastChannel, family.channel_mask);
    EXPECT_EQ(row.Limits->LargestGain, family.largest_gain_code);
  }
  if (row.Analog == AnalogFamily::RegisterDriven) {
    EXPECT_EQ(row.StatusErrorBits, sim::AnalogSection::Setup{}.error_bit | family.overrun_bit);
  }
  EXPECT_EQ(ChipOffsetsOf(row), family.counters);
  if (!family.counters.empty()) {
    ASSERT_TRUE(row.LastCounter.has_value());
    EXPECT_EQ(*row.LastCounter, 3 * family.counters.size() - 1);
  }
  const bool has_counters = !family.counters.empty() || family.kind == DeviceKind::CounterModule;
  EXPECT_EQ((row.TypeOperations & daq::OperationCounter) != 0, has_counters);
  EXPECT_EQ(row.WindowOffset, family.window);
  EXPECT_EQ(ReadsBoardStatus(row), family.board_status);
  if (on_bus) {
    EXPECT_LE(PortsReachedBy(row), family.port_count);
  }
}

std::string Hex(int type) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[type >> 4], digits[type & 15]};
}

TEST(BoardRowsAgree, EveryModelledTypeIsTheBoardTheDriverDescribes) {
  int modelled = 0;
  for (int type = 0; type < 256; ++type) {
    const BoardFamily* family = sim::FindBoardFamily(static_cast<std::uint16_t>(type));
    if (family == nullptr) continue;
    ++modelled;
    SCOPED_TRACE("type " + Hex(type));
    ExpectRowMatchesFamily(daq::DeviceTypeOf(static_cast<std::uint16_t>(type)), *family);
  }
  EXPECT_GT(modelled, 0);
}

// The program may be configured with any board it can take readings from.
TEST(BoardRowsAgree, EveryTypeTheDriverReadsIsModelled) {
  for (int type = 0; type < 256; ++type) {
    const auto code = static_cast<std::uint16_t>(type);
    if ((daq::DeviceTypeOf(code).TypeOperations & daq::OperationPolledInput) == 0) continue;
    EXPECT_NE(sim::FindBoardFamily(code), nullptr) << "type " << Hex(type);
  }
}

}  // namespace
}  // namespace hardware_tests
