#include <gtest/gtest.h>

#include <vector>

#include "daq/daq_driver.h"
#include "daq/tests/driver_fixture.h"
#include "daq/tests/expected_sequences.h"

namespace daq_test {
namespace {

class CounterTest : public DriverTest {
 protected:
  void SetUp() override {
    bus.Steady(0x340, 16);  // the type 82 board is ready and idle
    ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"
                        "2 \\T=91 \\B=300\r\n"
                        "3 \\T=B0 \\B=300\r\n"
                        "4 \\T=A3 \\B=300\r\n"
                        "5 \\T=96 \\B=300\r\n"
                        "6 \\T=C0 \\B=300\r\n"
                        "7 \\T=82 \\B=340 \\V=3\r\n"
                        "8 \\T=F0 \\B=380\r\n"
                        "9 \\T=70 \\B=390 \\H=8\r\n"),
              0);
  }
};

TEST_F(CounterTest, ProgramsOneCounterByTheTypesMethod) {
  struct Case {
    const char* name;
    std::uint16_t count;
    Integer mode, counter, device;
    BusLog expected;
  };
  const std::vector<Case> cases = {
      {"91: square wave on counter 0",
       50000,
       0,
       0,
       2,
       {Out(0x30F, 54), Out(0x30C, 80), Out(0x30C, 195)}},
      {"91: pulse at terminal count on counter 1",
       0x1234,
       1,
       1,
       2,
       {Out(0x30F, 112), Out(0x30D, 0x34), Out(0x30D, 0x12)}},
      {"91: one-shot on counter 2", 10, 2, 2, 2, {Out(0x30F, 178), Out(0x30E, 10), Out(0x30E, 0)}},
      {"B0: counter 5 is index 2 of the second chip",
       50000,
       0,
       5,
       3,
       {Out(0x30B, 182), Out(0x30A, 80), Out(0x30A, 195)}},
      {"B0: counter 8 on the third chip",
       1,
       0,
       8,
       3,
       {Out(0x30F, 182), Out(0x30E, 1), Out(0x30E, 0)}},
      {"B0: a range programs counter 0 only",
       2,
       0,
       -5,
       3,
       {Out(0x307, 54), Out(0x304, 2), Out(0x304, 0)}},
      {"96: chip at BasePort+4", 3, 0, 0, 5, {Out(0x307, 54), Out(0x304, 3), Out(0x304, 0)}},
      {"C0: chip at BasePort+20", 3, 0, 1, 6, {Out(0x317, 118), Out(0x315, 3), Out(0x315, 0)}},
      {"82: chip at BasePort+8", 3, 0, 0, 7, {Out(0x34B, 54), Out(0x348, 3), Out(0x348, 0)}},
      // 50000 is -15536 as a signed count; the timer takes half of it, -7768 (E1A8).
      {"A3: indexed timer",
       50000,
       0,
       0,
       4,
       {Out(0x303, 26), Out(0x303, 0xE1), Out(0x303, 27), Out(0x303, 0xA8)}},
      {"A3: odd positive count truncates",
       7,
       0,
       0,
       4,
       {Out(0x303, 26), Out(0x303, 0), Out(0x303, 27), Out(0x303, 3)}},
  };
  for (const auto& c : cases) {
    bus.ClearLog();
    std::uint16_t count = c.count;
    EXPECT_EQ(daq::COT(count, c.mode, c.counter, c.device), 0) << c.name;
    EXPECT_EQ(bus.Log(), c.expected) << c.name;
  }
}

TEST_F(CounterTest, RefusalsLeaveTheCounterUntouched) {
  struct Case {
    const char* name;
    Integer mode, counter, device;
    Integer status;
  };
  const Case cases[] = {
      {"no counter on type 90", 0, 0, 1, daq::StatusNotSupported},
      {"mode is not checked on a type without counters", 3, 0, 1, daq::StatusNotSupported},
      {"counter 3 on type 91", 0, 3, 2, daq::StatusChannelRange},
      {"range beyond counter 2", 0, -3, 2, daq::StatusChannelRange},
      {"counter 9 on type B0", 0, 9, 3, daq::StatusChannelRange},
      {"A3 has counter 0 only", 0, 1, 4, daq::StatusChannelRange},
      {"counter mode 3", 3, 0, 2, daq::StatusCounterMode},
      {"negative counter mode", -1, 0, 2, daq::StatusCounterMode},
      {"A3 takes mode 0 only", 1, 0, 4, daq::StatusCounterMode},
      {"five-counter module: mode 3", 3, 0, 9, daq::StatusCounterMode},
      {"five-counter module: counter 5", 0, 5, 9, daq::StatusChannelRange},
      {"unknown device", 0, 0, 42, daq::StatusNoSuchDevice},
  };
  for (const auto& c : cases) {
    std::uint16_t count = 50000;
    EXPECT_EQ(daq::COT(count, c.mode, c.counter, c.device), c.status) << c.name;
  }
  EXPECT_TRUE(bus.Log().empty());
}

TEST_F(CounterTest, FiveCounterModuleTakesItsCommandSequence) {
  // Host F0 at 0x380, window 0x388; the module at 0x390 has slot value 0x08.
  constexpr HostWindow Host{0x380, 0x388, 0x08};
  struct Word {
    std::uint16_t reg, value;
  };
  const auto cmd = [](std::uint16_t low) {
    return Word{0, static_cast<std::uint16_t>(0xFF00 | low)};
  };
  const auto data = [](std::uint16_t value) { return Word{2, value}; };
  struct Case {
    Integer mode, counter;
    std::uint16_t count;
    std::vector<Word> words;
  };
  // Counter 2: mask 4, index 3. Count 999: (999 + 1) / 2 = 500, (500 + 1) / 2 = 250.
  const Case cases[] = {
      {0, 2, 999, {cmd(196), cmd(3), data(3106), cmd(11), data(250), cmd(100)}},
      {1,
       2,
       999,
       {cmd(196), cmd(236), cmd(3), data(3138), cmd(11), data(4), cmd(19), data(500), cmd(236),
        cmd(100)}},
      {2,
       0,
       65535,  // the count wraps before it is halved
       {cmd(193), cmd(225), cmd(1), data(52322), cmd(9), data(4), cmd(17), data(0), cmd(225),
        cmd(97)}},
  };
  for (const auto& c : cases) {
    bus.ClearLog();
    std::uint16_t count = c.count;
    EXPECT_EQ(daq::COT(count, c.mode, c.counter, 9), 0);
    BusLog expected;
    for (const auto& word : c.words) expected = Join({expected, Host.Write(word.reg, word.value)});
    EXPECT_EQ(bus.Log(), expected) << "mode " << c.mode;
  }
}

TEST_F(CounterTest, RunInProgressRefusesTheCounter) {
  bus.Steady(0x301, 0);
  Integer buffer[4] = {};
  Integer completion = 0;
  ASSERT_EQ(daq::AINI(buffer, 4, 0, 1, 0, 1, completion), 0);
  std::uint16_t count = 50000;
  bus.ClearLog();
  EXPECT_EQ(daq::COT(count, 9, 9, 1), daq::StatusRequestInProgress);
  EXPECT_TRUE(bus.Log().empty());
}

// A failed command-driven AIN leaves its code in the driver's polled request,
// and COT hands it back while a run of the device is going on.
TEST_F(CounterTest, RunInProgressReportsTheLastBoardError) {
  constexpr std::uint16_t P = 0x340;
  bus.Script(P, {16, 0x10, 0x05, 0x05});
  Integer reading = 0;
  ASSERT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 7), -515);
  bus.Script(P, {16, 16, 0x10, 0x00});
  Integer buffer[4] = {};
  Integer completion = 0;
  ASSERT_EQ(daq::AINI(buffer, 4, 0, 1, 0, 7, completion), 0);
  std::uint16_t count = 50000;
  EXPECT_EQ(daq::COT(count, 0, 0, 7), -515);
}

}  // namespace
}  // namespace daq_test
