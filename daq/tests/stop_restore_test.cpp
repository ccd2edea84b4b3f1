/*
 * Checks how runs end outside their normal course: IOKIL stops or releases the run of one device,
 * and ARESTORE stops the remaining runs, resets the boards and puts back the vectors and masks.
 * Bringing a run into the state under test takes the same steps each time: Configure, AINI, then
 * an interrupt where one is needed. The log is cleared before the call being tested, so it holds
 * that call's accesses alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/tests/driver_fixture.h"
#include "daq/tests/expected_sequences.h"

namespace daq_test {
namespace {

class StopRestoreTest : public DriverTest {
 protected:
  // Marked entries show where a stopped run has not written.
  StopRestoreTest() { buffer.fill(EmptyMark); }
  std::array<Integer, 8> buffer{};
  Integer completion = 0;
};

TEST_F(StopRestoreTest, IokilAfterCompletionReleasesTheRun) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  ASSERT_EQ(daq::AINI(buffer.data(), 1, 0, 1, 0, 1, completion), 0);
  ASSERT_TRUE(bus.RaiseLine(5));
  ASSERT_EQ(completion, 1);
  bus.ClearLog();
  EXPECT_EQ(daq::IOKIL(1), 0);
  // The first call releases the finished run; the second finds none and also returns 0.
  EXPECT_EQ(daq::IOKIL(1), 0);
  EXPECT_TRUE(daq::Driver().ActiveList.empty());
  EXPECT_TRUE(bus.Log().empty());  // a completed run was stopped already
}

TEST_F(StopRestoreTest, IokilReturnsTheErrorOfAFailedRun) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  ASSERT_EQ(daq::AINI(buffer.data(), 4, 0, 1, 0, 1, completion), 0);
  bus.Script(B + 1, {0x80});
  ASSERT_TRUE(bus.RaiseLine(5));
  bus.ClearLog();
  EXPECT_EQ(daq::IOKIL(1), daq::StatusConversionError);
  // The interrupt that failed has already stopped the board, but IOKIL stops it again because the
  // run never completed.
  EXPECT_EQ(bus.Log(), RegisterDrivenStop(B, 0, 66));
  // The error is handed out once and goes with the released run.
  EXPECT_EQ(daq::IOKIL(1), 0);
  EXPECT_EQ(completion, 0);
}

TEST_F(StopRestoreTest, IokilStopsARunningScan) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  ASSERT_EQ(daq::AINI(buffer.data(), 4, 0, 1, 0, 1, completion), 0);
  ASSERT_TRUE(bus.RaiseLine(5));
  bus.ClearLog();
  EXPECT_EQ(daq::IOKIL(1), 0);
  EXPECT_EQ(bus.Log(), RegisterDrivenStop(B, 0, 66));
  // An interrupt still on its way finds no run and writes nothing.
  bus.ClearLog();
  ASSERT_TRUE(bus.RaiseLine(5));
  EXPECT_EQ(bus.Log(), (BusLog{Out(32, 101)}));
  // The first interrupt filled entry 0, so entry 1 is where a further result would have gone.
  EXPECT_EQ(buffer[1], EmptyMark);
  EXPECT_EQ(completion, 0);
}

TEST_F(StopRestoreTest, IokilOnAnUnconfiguredDevice) {
  // Before INIT no device is known, so even number 1 is refused.
  EXPECT_EQ(daq::IOKIL(1), daq::StatusNoSuchDevice);
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  EXPECT_EQ(daq::IOKIL(2), daq::StatusNoSuchDevice);
  EXPECT_EQ(daq::IOKIL(1), 0);  // configured, no run
  EXPECT_TRUE(bus.Log().empty());
}

TEST_F(StopRestoreTest, ArestoreWithoutInitChangesNothing) {
  // The fixture's destructor depends on this: it calls ARESTORE even after a test that has done so
  // itself or has never run INIT.
  EXPECT_EQ(daq::ARESTORE(), 0);
  EXPECT_TRUE(bus.Log().empty());
  for (int vector = 0; vector < 256; ++vector) {
    ASSERT_EQ(bus.GetVector(static_cast<std::uint8_t>(vector)),
              bus.OriginalVector(static_cast<std::uint8_t>(vector)));
  }
}

TEST_F(StopRestoreTest, ArestoreStopsEveryRunAndGivesTheMachineBack) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n2 \\T=93 \\B=310 \\V=3\r\n"), 0);
  // 0x28 covers bits 3 and 5, so INIT leaves the mask at 0x90.
  EXPECT_EQ(bus.Mask(FakeBus::MasterMask), 0xB8 & ~0x28);
  ASSERT_EQ(daq::AINI(buffer.data(), 4, 0, 1, 0, 1, completion), 0);
  Integer other[4] = {};
  Integer other_completion = 0;
  ASSERT_EQ(daq::AINI(other, 4, 2, 1, 0, 2, other_completion), 0);
  bus.ClearLog();

  EXPECT_EQ(daq::ARESTORE(), 0);
  // The two runs are stopped first, each on its own channel. Both boards are then reset with
  // channel and control 0, and the masks come last: 0x90 goes back to 0xB8.
  EXPECT_EQ(bus.Log(), Join({RegisterDrivenStop(B, 0, 66),
                             RegisterDrivenStop(0x310, 2, 66),
                             {Out(B + 1, 0), Out(B, 0), In(B + 3), In(B + 2)},
                             {Out(0x311, 0), Out(0x310, 0), In(0x313), In(0x312)},
                             {In(33), Out(33, 0xB8), In(161), Out(161, 0xFF)}}));
  EXPECT_TRUE(daq::Driver().ActiveList.empty());
  EXPECT_TRUE(daq::Driver().DeviceList.empty());
  for (const int line : {3, 5}) {
    const auto vector = FakeBus::VectorOfLine(line);
    EXPECT_EQ(bus.GetVector(vector), bus.OriginalVector(vector)) << line;
  }
  // The driver is as before INIT: the same file is accepted again.
  EXPECT_EQ(daq::INIT("REZA.DAT"), 0);
}

TEST_F(StopRestoreTest, LineWithoutAnEntryPointKeepsItsVector) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=10\r\n"), 0);
  const auto vector = FakeBus::VectorOfLine(10);
  EXPECT_EQ(bus.GetVector(vector), bus.OriginalVector(vector));
  EXPECT_EQ(bus.Mask(FakeBus::SlaveMask), 0xFF);
  // Line 10 has no bit at the first controller: the run leaves its mask as read.
  ASSERT_EQ(daq::AINI(buffer.data(), 4, 0, 1, 0, 1, completion), 0);
  EXPECT_EQ(BusLog(bus.Log().begin(), bus.Log().begin() + 2), (BusLog{In(33), Out(33, 0xB8)}));
  bus.ClearLog();
  EXPECT_EQ(daq::ARESTORE(), 0);
  EXPECT_EQ(bus.GetVector(vector), bus.OriginalVector(vector));
  EXPECT_EQ(bus.Mask(FakeBus::MasterMask), 0xB8);
  EXPECT_EQ(bus.Mask(FakeBus::SlaveMask), 0xFF);
}

TEST_F(StopRestoreTest, CommandDrivenBoardGetsItsInterruptLevelBack) {
  constexpr std::uint16_t P = 0x340;
  bus.Steady(P, 16);
  // 0xFD & 7 is 5. It is queued before Configure because INIT is what reads and saves the level.
  bus.Script(P + 1, {0xFD});  // level 5 in bits 0-2
  ASSERT_EQ(Configure("1 \\T=81 \\B=340 \\V=3\r\n"), 0);
  EXPECT_EQ(daq::Driver().DeviceList.front().SavedLevel, 5);
  const std::uint8_t mask = bus.Mask(FakeBus::MasterMask);
  EXPECT_EQ(mask & 0x08, 0x08);  // INIT keeps the board's line masked
  EXPECT_EQ(daq::ARESTORE(), 0);
  EXPECT_EQ(bus.Log(), Join({{Out(P, 239), Out(P + 1, 0), Out(P + 2, 0), Out(P + 3, 0),
                              Out(P + 4, 0), Out(P + 5, 0), In(P), In(P + 6), In(P + 7)},
                             CounterChipReset(P + 8),
                             {Out(P + 1, 5), In(33), Out(33, mask & ~0x08)},
                             {In(33), Out(33, mask | 0x08), In(161), Out(161, 0xFF)}}));
}

}  // namespace
}  // namespace daq_test
