/*
 * Checks the counter chip against emulated time: the fixture records the moment of each output
 * edge, and the tests program a count, run the machine forward and compare. The chip is written
 * directly and not over the bus, so programming spends no emulated time and a count starts exactly
 * at the machine's current moment. One count lasts 1 µs.
 */
#include "sim/boards/counter_8253.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/machine.h"

namespace sim {
namespace {

class CounterChipTest : public ::testing::Test {
 protected:
  CounterChipTest() {
    for (int counter = 0; counter < Counter8253::kCounters; ++counter) {
      chip_.Output(counter).Connect([this, counter] { edges_[counter].push_back(machine_.Now()); });
    }
  }

  // The driver's sequence: control word, then the count low byte, high byte.
  void Program(int counter, std::uint8_t control, std::uint16_t count) {
    chip_.Write(3, control);
    chip_.Write(static_cast<std::uint16_t>(counter), static_cast<std::uint8_t>(count & 0xFF));
    chip_.Write(static_cast<std::uint16_t>(counter), static_cast<std::uint8_t>(count >> 8));
  }
  // On the fast clock IdleUntil returns as soon as an event has run, so one call may stop short of
  // the time asked for.
  void AdvanceTo(Nanoseconds time) {
    while (machine_.Now() < time) machine_.IdleUntil(time);
  }

  // Declared ahead of the chip, which is constructed with a reference to it.
  Machine machine_;
  Counter8253 chip_{machine_};
  std::vector<Nanoseconds> edges_[Counter8253::kCounters];
};

TEST_F(CounterChipTest, SquareWaveOf50000Gives20HzWithoutDrift) {
  Program(0, 54, 50000);  // counter 0, low then high byte, mode 3
  EXPECT_EQ(chip_.Mode(0), 3);
  AdvanceTo(10 * kSecond);
  ASSERT_EQ(edges_[0].size(), 200u);
  for (std::size_t k = 0; k < edges_[0].size(); ++k) {
    // Exact equality shows that no error adds up: edge 200 is at 200 * 50 ms = 10 s, the very end
    // of the run, and still counts.
    EXPECT_EQ(edges_[0][k], static_cast<Nanoseconds>(k + 1) * 50 * kMillisecond) << k;
  }
  EXPECT_TRUE(edges_[1].empty());
}

TEST_F(CounterChipTest, ModeZeroRisesOnceAtTerminalCount) {
  Program(2, 176, 65535);  // the reset's form: counter 2, mode 0, count 65535
  AdvanceTo(kSecond);
  ASSERT_EQ(edges_[2].size(), 1u);
  EXPECT_EQ(edges_[2][0], 65535 * kMicrosecond);
}

TEST_F(CounterChipTest, NewModeWordStopsTheCounterUntilItsCount) {
  Program(0, 54, 50000);
  AdvanceTo(120 * kMillisecond);
  chip_.Write(3, 48);  // mode 0, no count yet
  AdvanceTo(kSecond);
  EXPECT_EQ(edges_[0].size(), 2u);
}

TEST_F(CounterChipTest, CountWrittenWhileRunningTakesEffectAtThePeriodEnd) {
  Program(0, 52, 10000);  // mode 2, 10 ms
  AdvanceTo(5 * kMillisecond);
  chip_.Write(0, 0x20);  // 20000 = 0x4E20
  chip_.Write(0, 0x4E);
  // The running period ends at 10 ms under the old count. From there 20 ms periods give 30 and 50
  // ms, and the next edge, at 70 ms, is past the end.
  AdvanceTo(60 * kMillisecond);
  const std::vector<Nanoseconds> expected = {10 * kMillisecond, 30 * kMillisecond,
                                             50 * kMillisecond};
  EXPECT_EQ(edges_[0], expected);
}

TEST_F(CounterChipTest, LatchedCountReadsBackLowThenHigh) {
  Program(1, 112, 1000);  // counter 1, mode 0
  AdvanceTo(machine_.Now() + 300 * kMicrosecond);
  chip_.Write(3, 0x40);  // latch counter 1
  AdvanceTo(machine_.Now() + 100 * kMicrosecond);
  const int low = chip_.Read(1);
  const int high = chip_.Read(1);
  // The latch froze 1000 - 300 = 700. The 100 µs that pass before the reads would otherwise have
  // brought the count down to 600.
  EXPECT_EQ(high * 256 + low, 700);
}

}  // namespace
}  // namespace sim
