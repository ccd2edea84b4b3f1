/*
 * Checks the polled input call AIN by comparing every port access it makes, in order, with an
 * expected log, along with the status returned and the words stored. Each test configures boards
 * from a text, scripts what the ports will answer, calls AIN and then reads the bus log. The tests
 * go through the register-driven boards, the command-driven boards and the modules behind a host,
 * with a fixture for each that sets up its addresses. Because whole sequences are compared, an
 * added, dropped or reordered access fails a test even if the readings are right.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "daq/board_wait.h"
#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/tests/driver_fixture.h"
#include "daq/tests/expected_sequences.h"

namespace daq_test {
namespace {

class AnalogInputTest : public DriverTest {
 protected:
  // Result bytes of a register-driven board at p for each conversion in turn.
  void ScriptResults(std::uint16_t p, std::initializer_list<std::uint16_t> results) {
    // Each result is split over two ports: 300 is 0x012C, so 0x2C is queued at p + 2 and 0x01 at p
    // + 3.
    for (const std::uint16_t result : results) {
      bus.Script(p + 2, {static_cast<std::uint8_t>(result & 0xFF)});
      bus.Script(p + 3, {static_cast<std::uint8_t>(result >> 8)});
    }
  }
};

// The accesses of one conversion: channel, control with the start bit, the status twice because it
// settles on the second read, the control port twice for one poll of the done bit, then the
// result, low byte first.
BusLog RegisterDrivenConversion(std::uint16_t p, std::uint8_t channel, std::uint8_t control) {
  return {Out(p + 1, channel), Out(p, control), In(p + 1), In(p + 1), In(p), In(p),
          In(p + 2),           In(p + 3)};
}

TEST_F(AnalogInputTest, SelfTestReadsEightChannelsOfAType90Board) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  // The done bit is set from the start, so every conversion finishes on its first poll.
  bus.Steady(B, 0x80);
  ScriptResults(B, {100, 200, 300, 400, 0xFFFF, 0x8000, 7, 32767});
  std::array<Integer, 9> buffer{};
  // One word past the count asked for; it must still hold 1234 afterwards.
  buffer[8] = 1234;

  // Channel -7 asks for the range 0 to 7, so a count of 8 reads each channel once.
  EXPECT_EQ(daq::AIN(buffer.data(), 8, -7, 0, 0, 1), 0);

  BusLog expected = {Out(B, 0)};
  for (std::uint8_t channel = 0; channel < 8; ++channel) {
    expected = Join({expected, RegisterDrivenConversion(B, channel, 1)});
  }
  // The stop names channel 0, not 7, because the channel has already gone back to the start of the
  // range after the last result.
  expected = Join({expected, RegisterDrivenStop(B, 0, 1)});
  EXPECT_EQ(bus.Log(), expected);
  // The words are stored as signed 16-bit values, so 0xFFFF comes back as -1 and 0x8000 as -32768.
  EXPECT_EQ(buffer, (std::array<Integer, 9>{100, 200, 300, 400, -1, -32768, 7, 32767, 1234}));
}

TEST_F(AnalogInputTest, ChannelRangeGoesBackToTheFirstChannel) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300\r\n2 \\T=91 \\B=310\r\n"), 0);
  struct Board {
    Integer device;
    std::uint16_t p;
    Integer gain;
  };
  // The type 91 board at 0x310 has its analog section 8 ports higher, hence 0x318.
  for (const auto& [device, p, gain] : {Board{1, B, 2}, Board{2, 0x318, 0}}) {
    bus.ClearLog();
    bus.Steady(p, 0x80);
    std::array<Integer, 5> buffer{};
    EXPECT_EQ(daq::AIN(buffer.data(), 5, -2, 0, gain, device), 0);
    // Gain 2 gives 1 + 16 = 17, and the first write without the start bits is 17 & ~3 = 16.
    const auto control = static_cast<std::uint8_t>(1 + 8 * gain);
    BusLog expected = {Out(p, control & ~3)};
    // Five conversions over channels 0 to 2 end on channel 1, so the stop names channel 2, the
    // next in turn.
    for (const std::uint8_t channel : {0, 1, 2, 0, 1}) {
      expected = Join({expected, RegisterDrivenConversion(p, channel, control)});
    }
    EXPECT_EQ(bus.Log(), Join({expected, RegisterDrivenStop(p, 2, control)})) << device;
  }
}

// The board is still set idle and stopped, though no conversion is started. Gain 1 gives control
// 9, written as 9 & ~3 = 8.
TEST_F(AnalogInputTest, ZeroOrNegativeCountTakesNoConversion) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300\r\n"), 0);
  for (const Integer count : {0, -1, -32768}) {
    bus.ClearLog();
    Integer untouched = 77;
    EXPECT_EQ(daq::AIN(&untouched, count, 3, 0, 1, 1), 0);
    EXPECT_EQ(bus.Log(), Join({{Out(B, 8)}, RegisterDrivenStop(B, 3, 9)}));
    EXPECT_EQ(untouched, 77);
  }
}

TEST_F(AnalogInputTest, RequestChecksComeInOrderBeforeAnyPort) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300\r\n"
                      "2 \\T=D0 \\B=310\r\n"
                      "3 \\T=98 \\B=320\r\n"
                      "4 \\T=94 \\B=330\r\n"
                      "5 \\T=82 \\B=340\r\n"
                      "6 \\T=80 \\B=350\r\n"),
            0);
  struct Case {
    const char* name;
    Integer device, channel, trigger, gain;
    Integer status;
  };
  // Rows with more than one bad argument fix the order of the checks: device 9 with trigger 9 and
  // gain 9 must report the device. The magnitude of -32768 is 32768, which no 16-bit Integer can
  // hold, and 72 lies between the blocks 64 to 71 and 80 to 87.
  const Case cases[] = {
      {"unknown device", 9, 0, 0, 0, daq::StatusNoSuchDevice},
      {"unknown device before trigger", 9, 0, 9, 9, daq::StatusNoSuchDevice},
      {"trigger above 5", 1, 0, 6, 0, daq::StatusTriggerMode},
      {"trigger -1 on any type", 5, 0, -1, 0, daq::StatusTriggerMode},
      {"mode 2 not accepted by type 90", 1, 0, 2, 0, daq::StatusTriggerMode},
      {"D0 allows mode 0 only", 2, 0, 1, 0, daq::StatusTriggerMode},
      {"98: trigger check before the operation check", 3, 0, 0, 0, daq::StatusTriggerMode},
      {"trigger before gain and channel", 1, 99, 7, 9, daq::StatusTriggerMode},
      {"gain 4 on type 90", 1, 0, 0, 4, daq::StatusGainRange},
      {"negative gain", 1, 0, 0, -1, daq::StatusGainRange},
      {"gain before channel", 1, 99, 0, 9, daq::StatusGainRange},
      {"type 80 has gain 0 only", 6, 0, 0, 1, daq::StatusGainRange},
      {"channel 8 on type 90", 1, 8, 0, 0, daq::StatusChannelRange},
      {"range beyond channel 7", 1, -8, 0, 0, daq::StatusChannelRange},
      {"channel magnitude of -32768", 1, -32768, 0, 0, daq::StatusChannelRange},
      {"type 94 range between its blocks", 4, -72, 0, 0, daq::StatusChannelRange},
  };
  for (const auto& c : cases) {
    Integer buffer[4] = {};
    EXPECT_EQ(daq::AIN(buffer, 1, c.channel, c.trigger, c.gain, c.device), c.status) << c.name;
  }
  // Looked at once after all the cases, so a port access by any of them fails the test.
  EXPECT_TRUE(bus.Log().empty());
}

TEST_F(AnalogInputTest, Type94RangeNamesAChannelBlock) {
  ASSERT_EQ(Configure("1 \\T=94 \\B=300\r\n"), 0);
  bus.Steady(B, 0x80);
  std::array<Integer, 3> buffer{};
  // Channel -65 names the block that starts at 64, so three conversions take 64, 65 and 64, and
  // the stop names 65.
  EXPECT_EQ(daq::AIN(buffer.data(), 3, -65, 0, 0, 1), 0);
  EXPECT_EQ(bus.Log(), Join({{Out(B, 0)},
                             RegisterDrivenConversion(B, 64, 1),
                             RegisterDrivenConversion(B, 65, 1),
                             RegisterDrivenConversion(B, 64, 1),
                             RegisterDrivenStop(B, 65, 1)}));
}

TEST_F(AnalogInputTest, ConversionErrorStopsTheBoard) {
  // Type 95 reports an overrun in bit 4 of its status as well as in bit 7.
  ASSERT_EQ(Configure("1 \\T=90 \\B=300\r\n2 \\T=95 \\B=310\r\n"), 0);
  struct Board {
    Integer device;
    std::uint16_t p;
    std::uint8_t error_status;
  };
  for (const auto& [device, p, status] : {Board{1, B, 0x80}, Board{2, 0x318, 0x10}}) {
    bus.ClearLog();
    bus.Steady(p, 0x80);
    ScriptResults(p, {555});
    // Each conversion reads the status twice and judges the second reading, so the fourth value is
    // the one that fails the second conversion.
    bus.Script(p + 1, {0, 0, 0, status});
    std::array<Integer, 3> buffer{};
    EXPECT_EQ(daq::AIN(buffer.data(), 3, 0, 0, 0, device), daq::StatusConversionError);
    // The failed conversion ends after its two status reads: the done bit is not polled and no
    // result is read, so the buffer keeps just the first reading.
    EXPECT_EQ(bus.Log(), Join({{Out(p, 0)},
                               RegisterDrivenConversion(p, 0, 1),
                               {Out(p + 1, 0), Out(p, 1), In(p + 1), In(p + 1)},
                               RegisterDrivenStop(p, 0, 1)}))
        << device;
    EXPECT_EQ(buffer, (std::array<Integer, 3>{555, 0, 0}));
  }
}

// Nothing is scripted for the control port, so the done bit stays clear. Each poll reads the port
// twice, which gives twice the poll limit, and the stop still follows as the last four accesses.
TEST_F(AnalogInputTest, DoneBitThatNeverComesGivesUp) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300\r\n"), 0);
  Integer reading = 0;
  EXPECT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 1), daq::StatusConversionError);
  EXPECT_EQ(bus.ReadsOf(B), 2 * daq::BoardPollLimit);
  const BusLog& log = bus.Log();
  EXPECT_EQ(BusLog(log.end() - 4, log.end()), RegisterDrivenStop(B, 0, 1));
}

// Type 82 at 0x340 on line 5: INIT leaves line 5 masked (0xB8).
class CommandDrivenInputTest : public AnalogInputTest {
 protected:
  static constexpr std::uint16_t P = 0x340;
  void SetUp() override {
    bus.Steady(P, 16);  // ready and idle for INIT's reset
    ASSERT_EQ(Configure("1 \\T=82 \\B=340 \\V=5\r\n"), 0);
  }
};

TEST_F(CommandDrivenInputTest, ModeZeroStartsEveryConversion) {
  // The values in turn: 16 lets the opening stop see an idle board, 0x10 is the ready bit while
  // the request is loaded, each pair 0x00 and 0x80 is one conversion without error and with its
  // result available, and the last 16 serves the closing stop.
  bus.Script(P, {16, 0x10, 0x00, 0x80, 0x00, 0x80, 16});
  bus.Script(P + 3, {0x08});
  bus.ScriptWord(P + 6, {1111, 2222});
  std::array<Integer, 3> buffer{};
  EXPECT_EQ(daq::AIN(buffer.data(), 2, 3, 0, 1, 1), 0);
  EXPECT_EQ(bus.Log(), Join({CommandDrivenStop(P, 0xB8),
                             {In(P + 3), Out(P + 3, 1 + 128)},
                             {Out(P + 4, 3), Out(P + 2, 0), In(P), Out(P + 2, 0)},
                             {Out(P, 48), In(P), In(P), InWord(P + 6)},
                             {Out(P, 48), In(P), In(P), InWord(P + 6)},
                             CommandDrivenStop(P, 0xB8)}));
  EXPECT_EQ(buffer, (std::array<Integer, 3>{1111, 2222, 0}));
}

TEST_F(CommandDrivenInputTest, NegativeTriggerAndRangeSetConfigBits) {
  // Mode 3 given negative, channels 0-2: Config 144 + range bit 1 + sign bit 2.
  bus.Script(P, {16, 0x10, 0x00, 0x80, 16});
  std::array<Integer, 1> buffer{};
  // The config goes out as 147 & 127 = 19 and then as 147, so the top bit rises with the other
  // bits already in place. No start command appears in the log, since mode 3 is started
  // externally.
  EXPECT_EQ(daq::AIN(buffer.data(), 1, -2, -3, 0, 1), 0);
  EXPECT_EQ(bus.Log(),
            Join({CommandDrivenStop(P, 0xB8),
                  {In(P + 3), Out(P + 3, 0)},
                  {Out(P + 4, 0), Out(P + 5, 2), Out(P + 2, 147 & 127), In(P), Out(P + 2, 147)},
                  {In(P), In(P), InWord(P + 6)},
                  CommandDrivenStop(P, 0xB8)}));
}

TEST_F(CommandDrivenInputTest, PacedModeSendsItsStartCommandOnce) {
  // The fixture has configured a type 82 board at this address; it is given back before a type 81
  // board takes its place.
  ASSERT_EQ(daq::ARESTORE(), 0);
  ASSERT_EQ(Configure("1 \\T=81 \\B=340 \\V=5\r\n"), 0);
  bus.Script(P, {16, 0x10, 0x00, 0x80, 16});
  Integer reading = 0;
  EXPECT_EQ(daq::AIN(&reading, 1, 0, 2, 0, 1), 0);
  // The start command 16 stands at the end of the loading sequence and is not repeated before the
  // conversion, unlike the 48 that mode 0 sends each time.
  EXPECT_EQ(bus.Log(), Join({CommandDrivenStop(P, 0xB8),
                             {In(P + 3), Out(P + 3, 0)},
                             {Out(P + 4, 0), Out(P + 2, 0), In(P), Out(P + 2, 0), Out(P, 16)},
                             {In(P), In(P), InWord(P + 6)},
                             CommandDrivenStop(P, 0xB8)}));
}

// Board code 3 is subtracted from the base, giving -513. The same value has to stay in the polled
// block after AIN has returned.
TEST_F(CommandDrivenInputTest, BoardErrorCodeIsReturnedAndKeptForCot) {
  bus.Script(P, {16, 0x10, 0x03, 0x03, 16});
  std::array<Integer, 2> buffer{};
  EXPECT_EQ(daq::AIN(buffer.data(), 2, 0, 0, 0, 1), daq::StatusBoardErrorBase - 3);
  EXPECT_EQ(daq::Driver().PolledBlock.Error, -513);
  const BusLog& log = bus.Log();
  // The last ten accesses are the three of the failed conversion and the seven of the stop; no
  // result word is read between them.
  EXPECT_EQ(BusLog(log.end() - 10, log.end()),
            Join({{Out(P, 48), In(P), In(P)}, CommandDrivenStop(P, 0xB8)}));
}

TEST_F(CommandDrivenInputTest, ReadyBitThatNeverComesGivesUp) {
  // The single 16 satisfies the opening stop, and every later read gives 0. The count below is
  // therefore one read for that stop, a full poll limit of waiting for ready, and another in the
  // closing stop.
  bus.Script(P, {16});
  bus.Steady(P, 0x00);
  Integer reading = 0;
  EXPECT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 1), daq::StatusConversionError);
  // Then the stop resets the board until it gives up on it, too.
  EXPECT_EQ(bus.ReadsOf(P), 1 + daq::BoardPollLimit + daq::BoardPollLimit);
}

// An E0 host at 0x300 (window 0x318) with an analog module at 0x340 (slot 0x28).
class ModuleInputTest : public AnalogInputTest {
 protected:
  // Host port, data window and slot code of the module; the expected accesses are built from these
  // three.
  static constexpr HostWindow Host{0x300, 0x318, 0x28};
  void SetUp() override {
    ASSERT_EQ(Configure("1 \\T=E0 \\B=300\r\n2 \\T=00 \\B=340 \\H=1\r\n"), 0);
  }
};

TEST_F(ModuleInputTest, ConversionsThroughTheHostWindow) {
  // Status words: not yet done, then done; the second conversion done at once.
  bus.Script(Host.window, {0x00, 0x80, 0x80});
  bus.Script(Host.window + 2, {0x34, 0x78});
  bus.Script(Host.window + 3, {0x12, 0x56});
  std::array<Integer, 3> buffer{};
  EXPECT_EQ(daq::AIN(buffer.data(), 2, -1, 0, 1, 2), 0);
  // The idle word names the range's last channel; the conversions count from 0.
  EXPECT_EQ(bus.Log(), Join({Host.Write(0, 1 * 256 + 8), Host.Write(0, 0 * 256 + 9), Host.Read(0),
                             Host.Read(0), Host.Read(2), Host.Write(0, 1 * 256 + 9), Host.Read(0),
                             Host.Read(2), Host.Write(0, 0 * 256 + 8), Host.Read(2)}));
  EXPECT_EQ(buffer, (std::array<Integer, 3>{0x1234, 0x5678, 0}));
}

// The host reports an error on the very first write, so the log ends there: no start, no status
// read and no stop follow.
TEST_F(ModuleInputTest, HostErrorReturnsAtOnce) {
  bus.Script(Host.host, {0x10});
  Integer reading = 0;
  EXPECT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 2), daq::StatusHostError);
  EXPECT_EQ(bus.Log(), Host.Write(0, 0));
}

TEST_F(ModuleInputTest, ModuleErrorBitStopsTheModule) {
  // The second port of the window carries the high byte of the word, so 0x80 there reads as
  // 0x8000, the module's error bit.
  bus.Script(Host.window + 1, {0x80});
  Integer reading = 0;
  EXPECT_EQ(daq::AIN(&reading, 1, 5, 0, 0, 2), daq::StatusConversionError);
  // The stop word is the channel alone, 5 * 256 = 1280, because control 1 has no gain bits to
  // keep.
  EXPECT_EQ(bus.Log(), Join({Host.Write(0, 5 * 256), Host.Write(0, 5 * 256 + 1), Host.Read(0),
                             Host.Write(0, 5 * 256), Host.Read(2)}));
}

// The module names device 7 as its host, which is not configured, so AIN must fail without
// touching a single port.
TEST_F(DriverTest, ModuleWithoutItsHostIsNeverReached) {
  ASSERT_EQ(Configure("2 \\T=00 \\B=340 \\H=7\r\n"), 0);
  Integer reading = 0;
  EXPECT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 2), daq::StatusHostError);
  EXPECT_TRUE(bus.Log().empty());
}

}  // namespace
}  // namespace daq_test
