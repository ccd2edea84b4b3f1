#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daq/daq_driver.h"
#include "daq/tests/driver_fixture.h"
#include "daq/tests/expected_sequences.h"

namespace daq_test {
namespace {

// A host interface F0 at 0x380 (window 0x388) ahead of a module at 0x300 gives slot 0x78.
constexpr HostWindow Host{0x380, 0x388, 0x78};

BusLog W(int offset, int value = 0) {
  return {Out(B + offset, value)};
}
BusLog R(int offset) {
  return {In(B + offset)};
}
BusLog Chip(int offset) {
  return CounterChipReset(B + offset);
}
BusLog Writes(std::initializer_list<int> offsets) {
  BusLog log;
  for (const int offset : offsets) log.push_back(Out(B + offset, 0));
  return log;
}
BusLog RegisterPointer(std::initializer_list<int> values) {
  BusLog log;
  for (const int value : values) log.push_back(Out(B + 3, value));
  return log;
}
BusLog HostWrites(std::initializer_list<std::pair<int, int>> words) {
  BusLog log;
  for (const auto& [reg, value] : words) log = Join({log, Host.Write(reg, value)});
  return log;
}

BusLog HostInterfaceSetUp(std::uint16_t base) {
  return {Out(base, 0),
          Out(base + 1, 0),
          Out(base + 2, 0),
          Out(base + 3, 0),
          Out(base + 4, base & 0xFF),
          Out(base + 5, base >> 8),
          Out(base + 6, 0),
          Out(base + 7, 0),
          In(base + 2),
          Out(base, 219),
          Out(base + 1, 0)};
}

const BusLog HandlersWithNoLine = {In(33), Out(33, 0xB8), In(161), Out(161, 0xFF)};

struct ResetCase {
  std::vector<int> types;
  BusLog reset;
};

BusLog AnalogSectionC0(bool with_12_to_15) {
  BusLog log = Join({Writes({0, 1, 7}), R(2), Writes({8, 9, 10, 11})});
  if (with_12_to_15) log = Join({log, Writes({13, 12, 15, 14})});
  return Join({log, Writes({17, 16, 18}), R(19), R(18), Chip(20), W(0, 219), W(1, 0)});
}

BusLog TypeA2Sequence() {
  return Join({R(3), W(3), R(3), RegisterPointer({0, 1, 0}), Writes({1, 0, 5, 4}),
               RegisterPointer({6, 242}), W(2, 60), RegisterPointer({35, 255, 43, 255, 1, 132})});
}

std::vector<ResetCase> BoardCases() {
  BusLog type70 = HostWrites({{0, 65535},
                              {0, 65375},
                              {0, 65303},
                              {0, 65519},
                              {0, 65529},
                              {0, 65303},
                              {2, 60144},
                              {0, 65503}});
  for (int i = 1; i <= 5; ++i) {
    type70 = Join({type70, HostWrites({{0, 65280 + i}, {2, 0}, {2, 0}, {2, 0}})});
  }
  type70 = Join({type70, Host.Write(0, 65512)});
  return {
      {{0x00, 0x05, 0x10, 0x13}, Join({Host.Write(0, 0), Host.Read(2)})},
      {{0x20, 0x21}, HostWrites({{0, 0}, {2, 0}, {4, 0}, {6, 0}})},
      {{0x30, 0x33, 0x41, 0x42}, Host.Read(0)},
      {{0x50, 0x54, 0x60}, Host.Write(0, 0)},
      {{0x55}, {}},
      {{0x70}, type70},
      {{0x90, 0x93, 0x94}, Join({W(1), W(0), R(3), R(2)})},
      {{0x91, 0x92, 0x95}, Join({Writes({0, 9, 8}), R(11), R(10), Chip(12)})},
      {{0x96}, Join({W(1), W(0), R(3), R(2), Chip(4)})},
      {{0x98}, Writes({1, 0, 3, 2, 5, 4, 7, 6})},
      {{0xA0}, Join({Writes({5, 7, 0, 1, 2, 3}), R(0), R(1), R(2), R(3)})},
      {{0xA1}, W(5)},
      {{0xA2, 0xA5, 0xA6, 0xA7}, TypeA2Sequence()},
      {{0xA3, 0xA4},
       Join(
           {TypeA2Sequence(), W(2, 48), RegisterPointer({30, 194, 26, 8, 27, 35, 1, 148, 12, 6})})},
      {{0xB0}, Join({W(0), Chip(4), Chip(8), Chip(12)})},
      {{0xC0, 0xC8}, AnalogSectionC0(true)},
      {{0xC1, 0xC9}, AnalogSectionC0(false)},
      {{0xD0}, Join({Writes({0, 1, 2, 3, 9, 8, 10}), R(11), R(10), Chip(16)})},
      {{0x07, 0x99, 0xFE}, {}},
  };
}

std::string Hex(int type) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[type >> 4], digits[type & 15]};
}

class DeviceResetTest : public DriverTest {};

TEST_F(DeviceResetTest, InitResetsEveryTypeByItsSequence) {
  for (const auto& c : BoardCases()) {
    for (const int type : c.types) {
      const bool module = type < 0x80;
      const std::string line = "1 \\T=" + Hex(type) + " \\B=300" + (module ? " \\H=2" : "");
      WriteConfiguration(module ? "2 \\T=F0 \\B=380\r\n" + line : line);
      bus.ClearLog();
      ASSERT_EQ(daq::INIT("REZA.DAT"), 0) << Hex(type);
      const BusLog host = module ? HostInterfaceSetUp(0x380) : BusLog{};
      EXPECT_EQ(bus.Log(), Join({HandlersWithNoLine, host, c.reset})) << "type " << Hex(type);
      daq::ARESTORE();
    }
  }
}

TEST_F(DeviceResetTest, MultifunctionHostsAreSetUpThenReset) {
  for (const int type : {0xE0, 0xE1, 0xE2, 0xE8, 0xE9, 0xEA}) {
    WriteConfiguration("1 \\T=" + Hex(type) + " \\B=300\r\n");
    bus.ClearLog();
    ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
    EXPECT_EQ(bus.Log(), Join({HandlersWithNoLine, HostInterfaceSetUp(B), AnalogSectionC0(true)}))
        << Hex(type);
    daq::ARESTORE();
  }
}

TEST_F(DeviceResetTest, HostInterfaceIsSwitchedOffOnlyByArestore) {
  ASSERT_EQ(Configure("1 \\T=F1 \\B=300\r\n"), 0);
  EXPECT_EQ(daq::ARESTORE(), 0);
  EXPECT_EQ(bus.Log(), Join({W(0), W(1), HandlersWithNoLine}));
}

TEST_F(DeviceResetTest, CommandDrivenBoardAtInit) {
  bus.Steady(B, 16);
  bus.Script(B + 1, {0x06});
  WriteConfiguration("1 \\T=80 \\B=300 \\V=4\r\n");
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  // Line 4 is unmasked for the handler, then masked again until a run starts.
  EXPECT_EQ(bus.Log(), Join({{In(33), Out(33, 0xA8), In(161), Out(161, 0xFF)},
                             {In(B + 1), In(33), Out(33, 0xB8)},
                             W(0, 239),
                             Writes({1, 2, 3, 4, 5}),
                             {In(B), In(B + 6), In(B + 7)},
                             Chip(8)}));
}

}  // namespace
}  // namespace daq_test
