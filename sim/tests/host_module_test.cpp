/*
 * Exercises analog and counter modules that are reached only through a host board. A select value
 * written to the host picks a module, whose registers then appear in the host's window of ports;
 * the two word helpers wrap that sequence and hand back the host's status. The tests build on them
 * to run conversions, paced interrupts, injected faults and counter programming.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/tests/sim_bench.h"

namespace sim::testing {
namespace {

// The host's own ports start at base: status at base, select at base + 2. The window is where the
// selected module's registers show.
struct Host {
  std::uint16_t base;
  std::uint16_t window;
};

// The driver's module accesses: select, high byte, status, low byte, status.
// Each gives the two status reads OR-ed together.
std::uint8_t HostWriteWord(SimBench& bench, Host host, std::uint8_t select, int reg,
                           std::uint16_t value) {
  bench.Out(host.base + 2, select);
  bench.Out(static_cast<std::uint16_t>(host.window + reg + 1),
            static_cast<std::uint8_t>(value >> 8));
  // The status is read after each half of the word and the two are combined, so an error bit seen
  // after either byte reaches the caller.
  std::uint8_t status = bench.In(host.base);
  bench.Out(static_cast<std::uint16_t>(host.window + reg), static_cast<std::uint8_t>(value & 0xFF));
  return static_cast<std::uint8_t>(status | bench.In(host.base));
}

std::uint16_t HostReadWord(SimBench& bench, Host host, std::uint8_t select, int reg,
                           std::uint8_t* status = nullptr) {
  bench.Out(host.base + 2, select);
  const int high = bench.In(static_cast<std::uint16_t>(host.window + reg + 1));
  std::uint8_t seen = bench.In(host.base);
  const int low = bench.In(static_cast<std::uint16_t>(host.window + reg));
  seen |= bench.In(host.base);
  if (status) *status = seen;
  return static_cast<std::uint16_t>(high * 256 + low);
}

constexpr Host kE0{0x300, 0x318};
constexpr std::uint8_t kAnalogSelect = 0x08;   // 0x320 less the window's low byte 0x18
constexpr std::uint8_t kCounterSelect = 0x18;  // 0x330 less 0x18

// Both modules name device 2 as their host, and the first is listed ahead of it, so hosts must be
// found whatever the order of the lines.
const char* const kHostWithModules =
    "; an E0 host with an analog module and a counter module behind it\n"
    "1 \\T=00 \\B=320 \\H=2 \\V=3\n"
    "2 \\T=E0 \\B=300 \\V=5\n"
    "3 \\T=70 \\B=330 \\H=2 \\V=4\n";

Scenario WithFault(const std::string& line) {
  Scenario scenario = QuietScenario();
  // A line that does not parse makes std::get throw, which fails the test at once and not later
  // for want of the fault.
  scenario.faults = std::get<Scenario>(ParseScenario(line)).faults;
  return scenario;
}

std::optional<std::uint16_t> WaitForDone(SimBench& bench, Host host, std::uint8_t select) {
  // Each poll is five bus cycles, one write and four reads, so 200 polls give the module about 1
  // ms of emulated time.
  for (int poll = 0; poll < 200; ++poll) {
    const std::uint16_t status = HostReadWord(bench, host, select, 0);
    if (status & 0x80) return status;
  }
  return std::nullopt;
}

TEST(AnalogModule, PolledConversionThroughTheHostWindow) {
  SimBench bench(kHostWithModules);
  EXPECT_EQ(HostWriteWord(bench, kE0, kAnalogSelect, 0, 3 * 256 + 0), 0);
  // The high byte carries the channel and bit 0 starts the conversion, so the word before this one
  // only selects channel 3. The result is then 3 * 4096 = 12288.
  EXPECT_EQ(HostWriteWord(bench, kE0, kAnalogSelect, 0, 3 * 256 + 1), 0);
  const auto status = WaitForDone(bench, kE0, kAnalogSelect);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status & 0x8000, 0);
  EXPECT_EQ(HostReadWord(bench, kE0, kAnalogSelect, 2), 3 * 4096);
  EXPECT_EQ(HostReadWord(bench, kE0, kAnalogSelect, 0) & 0x80, 0);
}

TEST(AnalogModule, NothingAnswersAtAnotherSelectValue) {
  SimBench bench(kHostWithModules);
  // With no module at that select value both halves read 0xFF, as on an open bus.
  EXPECT_EQ(HostReadWord(bench, kE0, 0x20, 0), 0xFFFF);
}

TEST(AnalogModule, PacedInterruptsReachTheHostLineWithTheModuleNumber) {
  SimBench bench(kHostWithModules);
  std::vector<std::uint8_t> board_status;
  std::vector<std::uint8_t> slots;
  // The interrupt arrives on the host's level 5, not on the module's. The value 3 read at base + 2
  // matches the module's own V key, and that read also clears the host's request.
  bench.CountInterrupts(5, [&] {
    board_status.push_back(bench.In(kE0.base));
    slots.push_back(bench.In(kE0.base + 2));
    HostReadWord(bench, kE0, kAnalogSelect, 0);
    HostReadWord(bench, kE0, kAnalogSelect, 2);
    HostWriteWord(bench, kE0, kAnalogSelect, 0, 66);
    HostReadWord(bench, kE0, kAnalogSelect, 0);
  });
  HostWriteWord(bench, kE0, kAnalogSelect, 0, 64);
  HostWriteWord(bench, kE0, kAnalogSelect, 0, 66);
  bench.AdvanceTo(kSecond + kMillisecond);
  ASSERT_EQ(bench.interrupt_times().size(), 20u);
  EXPECT_EQ(board_status, std::vector<std::uint8_t>(20, 0x80 | 0x20));
  EXPECT_EQ(slots, std::vector<std::uint8_t>(20, 3));
  EXPECT_EQ(bench.In(kE0.base), 0) << "reading the slot number takes the request";
}

// Each block has a bench of its own, so the count of occurrences that a fault waits for starts
// afresh.
TEST(AnalogModule, InjectedFaultsShowInTheStatusWordAndTheHostBit) {
  {
    SimBench bench(kHostWithModules, WithFault("fault conversion-error at 1"));
    HostWriteWord(bench, kE0, kAnalogSelect, 0, 1);
    std::uint8_t host_status = 0;
    EXPECT_EQ(HostReadWord(bench, kE0, kAnalogSelect, 0, &host_status) & 0x8000, 0x8000);
    // A conversion error belongs to the module: it shows in bit 15 of its status word, while the
    // host's error bit 0x10 stays clear.
    EXPECT_EQ(host_status & 0x10, 0);
  }
  {
    SimBench bench(kHostWithModules, WithFault("fault host-error at 2 device 1"));
    EXPECT_EQ(HostWriteWord(bench, kE0, kAnalogSelect, 0, 1) & 0x10, 0);
    // The first word passes and the second sets the host's error bit, which outlasts later
    // accesses until base + 4 is written.
    EXPECT_EQ(HostWriteWord(bench, kE0, kAnalogSelect, 0, 1) & 0x10, 0x10);
    EXPECT_EQ(HostWriteWord(bench, kE0, kAnalogSelect, 0, 0) & 0x10, 0x10) << "it stays";
    bench.Out(kE0.base + 4, 0);  // the host is set up again
    EXPECT_EQ(HostWriteWord(bench, kE0, kAnalogSelect, 0, 0) & 0x10, 0);
  }
  {
    SimBench bench(kHostWithModules, WithFault("fault never-ready at 1"));
    HostWriteWord(bench, kE0, kAnalogSelect, 0, 1);
    EXPECT_FALSE(WaitForDone(bench, kE0, kAnalogSelect));
  }
}

TEST(AnalogModule, HostOnlyInterfaceHasItsWindowAtBasePlus8) {
  SimBench bench("2 \\T=F0 \\B=340 \\V=7\n1 \\T=10 \\B=350 \\H=2 \\V=1\n");
  const Host f0{0x340, 0x348};
  // The select value is the module's base less the window's low byte, kept to eight bits: 0x350 -
  // 0x48 = 0x308, which gives 0x08.
  const auto select = static_cast<std::uint8_t>((0x350 - 0x48) & 0xFF);
  // The gain code sits from bit 3 up, and code 3 multiplies by eight: 5 * 4096 * 8 = 163840, far
  // over the 16-bit limit of 32767.
  HostWriteWord(bench, f0, select, 0, 5 * 256 + 1 + 8 * 3);  // channel 5, gain code 3
  ASSERT_TRUE(WaitForDone(bench, f0, select));
  EXPECT_EQ(HostReadWord(bench, f0, select, 2), 32767) << "five volts times eight clips";
}

TEST(CounterModule, DriversCounterModeZeroSequencePacesAt20Hz) {
  SimBench bench(kHostWithModules);
  auto* counters = bench.hardware().CounterModuleOf(3);
  ASSERT_NE(counters, nullptr);
  std::vector<Nanoseconds> ticks;
  counters->Output(0).Connect([&] { ticks.push_back(bench.machine().Now()); });
  // Register 0 takes commands and register 2 data. The order matters: disarm the counter, point at
  // its mode register, write the mode, point at its load register, write the count, then load and
  // arm. The low bits of a command pick the counter, so bit 0 is the one the accessors call 0.
  const std::uint16_t words[][2] = {{0, 65280 + 192 + 1}, {0, 65280 + 1}, {2, 3106},
                                    {0, 65280 + 8 + 1},   {2, 12500},     {0, 65280 + 96 + 1}};
  for (const auto& [reg, value] : words) HostWriteWord(bench, kE0, kCounterSelect, reg, value);
  EXPECT_TRUE(counters->Armed(0));
  EXPECT_EQ(counters->ModeRegister(0), 3106);
  EXPECT_EQ(counters->LoadRegister(0), 12500);
  bench.Advance(kSecond);
  ASSERT_EQ(ticks.size(), 20u);
  // 12500 counts in 50 ms make 4 µs a count with this mode word.
  EXPECT_EQ(ticks[1] - ticks[0], 50 * kMillisecond);
  HostWriteWord(bench, kE0, kCounterSelect, 0, 65280 + 192 + 1);  // disarm
  bench.Advance(kSecond);
  EXPECT_EQ(ticks.size(), 20u);
}

TEST(CounterModule, MasterResetClearsEveryCounter) {
  SimBench bench(kHostWithModules);
  auto* counters = bench.hardware().CounterModuleOf(3);
  HostWriteWord(bench, kE0, kCounterSelect, 0, 65280 + 2);  // counter 2's mode register
  HostWriteWord(bench, kE0, kCounterSelect, 2, 0x0C22);
  HostWriteWord(bench, kE0, kCounterSelect, 2, 700);  // the pointer steps on to the load register
  EXPECT_EQ(counters->LoadRegister(1), 700);
  // All ones is the master reset. Counter 2, which has index 1 in the accessors, was given nonzero
  // registers first so that the zeros below prove something.
  HostWriteWord(bench, kE0, kCounterSelect, 0, 65535);
  EXPECT_EQ(counters->ModeRegister(1), 0);
  EXPECT_EQ(counters->LoadRegister(1), 0);
}

}  // namespace
}  // namespace sim::testing
