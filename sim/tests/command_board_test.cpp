/*
 * Drives an emulated command board through its ports in the driver's own order of accesses and
 * checks status bits, results and interrupts. Each test builds a bench from a one-line
 * installation text that puts the board at 0x280 on level 5. Most then stop the board, set up a
 * channel and configuration, write a command to the base port, and either poll the status or let
 * emulated time run and count interrupts.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/tests/sim_bench.h"

namespace sim::testing {
namespace {

constexpr std::uint16_t kBase = 0x280;

std::string OneBoard(const std::string& type, const std::string& extra = "") {
  return "1 \\T=" + type + " \\B=280 \\V=5" + extra + "\n";
}

// Only the fault list of the parsed line is taken over; the rest stays as in the quiet scenario. A
// line that does not parse fails the test but still returns a scenario, without the fault.
Scenario WithFault(const std::string& line) {
  Scenario scenario = QuietScenario();
  const auto parsed = ParseScenario(line);
  EXPECT_TRUE(std::holds_alternative<Scenario>(parsed));
  if (const auto* faulted = std::get_if<Scenario>(&parsed)) scenario.faults = faulted->faults;
  return scenario;
}

// Reads the status port until `bit` is set; the status, or nothing.
std::optional<std::uint8_t> WaitFor(SimBench& bench, std::uint8_t bit) {
  // The polling itself moves emulated time on: at 1 µs a bus cycle, 1000 reads give the board
  // about 1 ms. The bound lets a board that never sets the bit end the loop.
  for (int poll = 0; poll < 1000; ++poll) {
    const std::uint8_t status = bench.In(kBase);
    if (status & bit) return status;
  }
  return std::nullopt;
}

// The driver's stop: level and configuration 0, reset until the status is
// exactly "ready", then the result ports read.
void StopLikeTheDriver(SimBench& bench) {
  bench.Out(kBase + 1, 0);
  bench.Out(kBase + 2, 0);
  // Compares the whole byte, not just the ready bit: a status with an error code in its low bits,
  // such as 16 + 7 = 23, still gets a reset. A board already at 16 gets none.
  for (int tries = 0; tries < 100 && bench.In(kBase) != 16; ++tries) bench.Out(kBase, 239);
  bench.In(kBase + 6);
  bench.In(kBase + 7);
}

// The driver's set-up of one channel and a trigger: channel, configuration
// with bit 7 clear, wait for ready, configuration in full.
void ConfigureAcquisition(SimBench& bench, std::uint8_t channel, std::uint8_t config) {
  bench.Out(kBase + 4, channel);
  bench.Out(kBase + 2, static_cast<std::uint8_t>(config & 0x7F));
  // A failed assertion returns from this helper only. The calling test runs on with the failure
  // recorded and the full configuration unwritten.
  ASSERT_TRUE(WaitFor(bench, 0x10));
  bench.Out(kBase + 2, config);
}

TEST(CommandBoard, ResetComesBackReadyWithNothingElse) {
  SimBench bench(OneBoard("82"));
  bench.Out(kBase, 239);
  EXPECT_EQ(bench.In(kBase) & 0x10, 0) << "a reset takes a moment";
  const auto ready = WaitFor(bench, 0x10);
  ASSERT_TRUE(ready);
  EXPECT_EQ(*ready, 16);
  EXPECT_EQ(bench.In(kBase + 1), 5) << "the level jumpered at power-on";
}

TEST(CommandBoard, ConvertOnceLeavesOneResultInTheBuffer) {
  SimBench bench(OneBoard("80"));
  StopLikeTheDriver(bench);
  ConfigureAcquisition(bench, 4, 0);
  bench.Out(kBase, 48);
  const auto status = WaitFor(bench, 0x80);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status & 0x0F, 0);
  // Channel n reads n * 4096 here, so channel 4 gives 16384. Reading the word takes the result,
  // which is why bit 7 is clear afterwards.
  EXPECT_EQ(static_cast<std::int16_t>(bench.machine().InWord(kBase + 6)), 4 * 4096);
  EXPECT_EQ(bench.In(kBase) & 0x80, 0);
}

TEST(CommandBoard, RangeStepsThroughItsChannelsOnItsOwn) {
  SimBench bench(OneBoard("82"));
  StopLikeTheDriver(bench);
  bench.Out(kBase + 5, 2);
  ConfigureAcquisition(bench, 0, 1);
  std::vector<std::int16_t> results;
  for (int k = 0; k < 4; ++k) {
    bench.Out(kBase, 48);
    ASSERT_TRUE(WaitFor(bench, 0x80));
    results.push_back(static_cast<std::int16_t>(bench.machine().InWord(kBase + 6)));
  }
  // One set-up serves all four triggers. The range runs from channel 0 to channel 2, so the fourth
  // trigger wraps round to channel 0 and its 150.
  const std::vector<std::int16_t> expected = {0 + 150, 4096, 8192, 150};
  EXPECT_EQ(results, expected);
}

TEST(CommandBoard, CounterPacedAcquisitionInterruptsOnItsLevel) {
  SimBench bench(OneBoard("81"));
  std::vector<std::int16_t> results;
  bench.CountInterrupts(5, [&] {
    while (bench.In(kBase) & 0x80) {
      results.push_back(static_cast<std::int16_t>(bench.machine().InWord(kBase + 6)));
    }
  });
  bench.Out(kBase + 11, 54);  // counter 0 at base+8, mode 3, 50000
  bench.Out(kBase + 8, 80);
  // The count goes in low byte first: 195 * 256 + 80 = 50000, which at 1 µs a count is 50 ms. The
  // stop and set-up below must finish within that time for the first edge to give a result.
  bench.Out(kBase + 8, 195);
  const Nanoseconds programmed = bench.machine().Now();
  StopLikeTheDriver(bench);
  bench.Out(kBase + 1, 5 + 128);
  ConfigureAcquisition(bench, 3, 16);
  bench.Out(kBase, 16);
  // The 20th edge falls at 20 * 50 ms = 1 s after programming; the extra millisecond leaves room
  // for its conversion and is well short of the 21st.
  bench.AdvanceTo(programmed + kSecond + kMillisecond);
  ASSERT_EQ(bench.interrupt_times().size(), 20u);
  for (std::size_t k = 1; k < 20; ++k) {
    EXPECT_EQ(bench.interrupt_times()[k] - bench.interrupt_times()[k - 1], 50 * kMillisecond);
  }
  EXPECT_EQ(results, std::vector<std::int16_t>(20, 3 * 4096));
  StopLikeTheDriver(bench);
  bench.Advance(kSecond);
  EXPECT_EQ(bench.interrupt_times().size(), 20u);
}

TEST(CommandBoard, BoardWithoutCounterTakesTheExternalPacer) {
  SimBench bench(OneBoard("80"));
  bench.CountInterrupts(5, [&] { bench.machine().InWord(kBase + 6); });
  StopLikeTheDriver(bench);
  bench.Out(kBase + 1, 5 + 128);
  ConfigureAcquisition(bench, 0, 16);
  bench.Out(kBase, 16);
  bench.Advance(kSecond + kMillisecond);
  EXPECT_EQ(bench.interrupt_times().size(), 20u);
}

TEST(CommandBoard, InjectedErrorCodeShowsInTheStatusUntilReset) {
  SimBench bench(OneBoard("82"), WithFault("fault board-error 7 at 2"));
  bench.CountInterrupts(5);
  StopLikeTheDriver(bench);
  bench.Out(kBase + 1, 5 + 128);
  ConfigureAcquisition(bench, 0, 0);
  bench.Out(kBase, 48);
  ASSERT_TRUE(WaitFor(bench, 0x80));
  bench.machine().InWord(kBase + 6);
  bench.Out(kBase, 48);
  // The fault is set for the second conversion, so the first trigger above gives an ordinary
  // result and this one the code.
  EXPECT_EQ(bench.In(kBase) & 0x0F, 7);
  EXPECT_EQ(bench.interrupt_times().size(), 2u) << "the error interrupts as a result would";
  StopLikeTheDriver(bench);
  EXPECT_EQ(bench.In(kBase), 16);
}

TEST(CommandBoard, NeverReadyLeavesTheResultBitClear) {
  SimBench bench(OneBoard("82"), WithFault("fault never-ready at 1"));
  StopLikeTheDriver(bench);
  ConfigureAcquisition(bench, 0, 0);
  bench.Out(kBase, 48);
  EXPECT_FALSE(WaitFor(bench, 0x80));
}

}  // namespace
}  // namespace sim::testing
