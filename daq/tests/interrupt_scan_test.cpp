/*
 * Runs AINI scans against the fake bus and checks the port traffic of each interrupt, the stored
 * results and the completion flag. A test configures boards, starts a run, scripts the status and
 * data that the next interrupt should find, and raises the line; the service routine then runs
 * inside that call. Logs are compared whole in most places, so the order of status read, data
 * read, restart or stop, and acknowledgement is part of what is tested. ClearLog separates one
 * interrupt's accesses from those before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/tests/driver_fixture.h"
#include "daq/tests/expected_sequences.h"

namespace daq_test {
namespace {

class InterruptScanTest : public DriverTest {
 protected:
  // The mark makes an entry that the driver never wrote distinguishable from a stored 0.
  InterruptScanTest() { run_counts.fill(EmptyMark); }

  // Queues one 16-bit result as two byte reads: 1000 is 0x03E8, so the low port gives 0xE8 and the
  // next port 0x03.
  void ScriptResult(std::uint16_t low_port, std::uint16_t result) {
    bus.Script(low_port, {static_cast<std::uint8_t>(result & 0xFF)});
    bus.Script(low_port + 1, {static_cast<std::uint8_t>(result >> 8)});
  }

  std::array<Integer, 4851> run_counts{};
  Integer completion = 0;
};

TEST_F(InterruptScanTest, Type90OnLine5RunsOneHundredConversionsToCompletion) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  EXPECT_EQ(bus.Mask(FakeBus::MasterMask), 0xB8 & ~0x20);  // INIT unmasked line 5

  // The run starts at entry 11, so entries 10 and 111 border its 100 words and must keep their
  // mark.
  ASSERT_EQ(daq::AINI(&run_counts[11], 100, 0, 1, 0, 1, completion), 0);
  // Control 66: start on the pacing pulse (2) with the interrupt enabled (64).
  EXPECT_EQ(bus.Log(), (BusLog{In(33), Out(33, 0x98), Out(B + 1, 0), Out(B, 64), Out(B, 66),
                               In(B + 1), In(B + 1)}));

  for (int i = 0; i < 100; ++i) {
    bus.ClearLog();
    ScriptResult(B + 2, static_cast<std::uint16_t>(1000 + i));
    ASSERT_TRUE(bus.RaiseLine(5));
    // The first 99 interrupts start the next conversion. The hundredth stops the board instead,
    // writing 66 & 24 = 0 to the control port.
    const BusLog next_or_stop =
        i < 99 ? BusLog{Out(B + 1, 0), Out(B, 66)} : RegisterDrivenStop(B, 0, 66);
    // The acknowledgement comes last and names its line: 101 is 96 + 5.
    ASSERT_EQ(bus.Log(), Join({{In(B + 1), In(B + 2), In(B + 3)}, next_or_stop, {Out(32, 101)}}))
        << "interrupt " << i + 1;
    EXPECT_EQ(completion, i < 99 ? 0 : 1);
  }
  EXPECT_EQ(run_counts[10], EmptyMark);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(run_counts[11 + i], 1000 + i);
  EXPECT_EQ(run_counts[111], EmptyMark);

  // A late interrupt finds no run: acknowledged, nothing stored.
  bus.ClearLog();
  ASSERT_TRUE(bus.RaiseLine(5));
  EXPECT_EQ(bus.Log(), (BusLog{Out(32, 101)}));
  EXPECT_EQ(run_counts[111], EmptyMark);
  EXPECT_EQ(completion, 1);
}

TEST_F(InterruptScanTest, RefusedRequestsTouchNoPort) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300\r\n"
                      "2 \\T=D0 \\B=310 \\V=5\r\n"
                      "3 \\T=90 \\B=320 \\V=0\r\n"
                      "4 \\T=90 \\B=330 \\V=3\r\n"),
            0);
  struct Case {
    const char* name;
    Integer device, trigger;
    Integer status;
  };
  // The fourth case uses device 1, which has no line either, yet expects the trigger error: the
  // arguments are checked before the device's line. Device 5 is not in the configuration.
  const Case cases[] = {
      {"configured without key V", 1, 1, daq::StatusNoInterruptLine},
      {"V=0", 3, 1, daq::StatusNoInterruptLine},
      {"D0 has no interrupt-driven input", 2, 0, daq::StatusNotSupported},
      {"request checks come first", 1, 2, daq::StatusTriggerMode},
      {"unknown device", 5, 1, daq::StatusNoSuchDevice},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(daq::AINI(&run_counts[11], 100, 0, c.trigger, 0, c.device, completion), c.status)
        << c.name;
  }
  EXPECT_TRUE(bus.Log().empty());
  EXPECT_TRUE(daq::Driver().ActiveList.empty());
}

TEST_F(InterruptScanTest, OneRunPerDeviceUntilItHasCompleted) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  ASSERT_EQ(daq::AINI(&run_counts[11], 1, 0, 1, 0, 1, completion), 0);
  bus.ClearLog();
  EXPECT_EQ(daq::AINI(&run_counts[20], 1, 0, 1, 0, 1, completion), daq::StatusRequestInProgress);
  // The polled AIN is refused as well, since the interrupt run owns the board until it completes.
  EXPECT_EQ(daq::AIN(&run_counts[20], 1, 0, 0, 0, 1), daq::StatusRequestInProgress);
  EXPECT_TRUE(bus.Log().empty());

  ScriptResult(B + 2, 4321);
  ASSERT_TRUE(bus.RaiseLine(5));  // a count of 1 completes on the first interrupt
  EXPECT_EQ(completion, 1);
  EXPECT_EQ(run_counts[11], 4321);
  EXPECT_EQ(daq::AINI(&run_counts[20], 1, 0, 1, 0, 1, completion), 0);
  // The finished block stays on the list until a later request or IOKIL removes it, so a second
  // run leaves one entry, not two.
  EXPECT_EQ(daq::Driver().ActiveList.size(), 1u);  // the finished block was released
}

// The count asked for is the number of words the caller gave: a late or
// extra result is taken from the board but not stored.
TEST_F(InterruptScanTest, ZeroCountCompletesWithoutWritingTheBuffer) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  // A count of 0 still starts a conversion, and it is the first interrupt that completes the run.
  ASSERT_EQ(daq::AINI(&run_counts[11], 0, 0, 1, 0, 1, completion), 0);
  ScriptResult(B + 2, 999);
  ASSERT_TRUE(bus.RaiseLine(5));
  EXPECT_EQ(run_counts[11], EmptyMark);
  EXPECT_EQ(completion, 1);
}

TEST_F(InterruptScanTest, ChannelRangeFollowsTheChannels) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  // Channel -1 makes the run alternate between channels 0 and 1. A count of 4 leaves three
  // interrupts that each select a further channel; the fourth would stop the board.
  ASSERT_EQ(daq::AINI(&run_counts[11], 4, -1, 0, 1, 1, completion), 0);  // Control 1+8+64
  BusLog channels_written;
  for (int i = 0; i < 3; ++i) {
    bus.ClearLog();
    ASSERT_TRUE(bus.RaiseLine(5));
    // Entries 0 to 2 are the status read and the two data reads, so entry 3 is the channel write
    // for the next conversion.
    channels_written.push_back(bus.Log()[3]);
  }
  EXPECT_EQ(channels_written, (BusLog{Out(B + 1, 1), Out(B + 1, 0), Out(B + 1, 1)}));
}

TEST_F(InterruptScanTest, ConversionErrorAtTheStartEndsTheRun) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  // The start reads the status twice. The first read is clear and the second has the error bit 7
  // set, so AINI itself stops the board and returns the error. The script is queued after
  // Configure so that INIT cannot consume it.
  bus.Script(B + 1, {0x00, 0x80});
  EXPECT_EQ(daq::AINI(&run_counts[11], 10, 0, 1, 0, 1, completion), daq::StatusConversionError);
  EXPECT_EQ(
      bus.Log(),
      Join({{In(33), Out(33, 0x98), Out(B + 1, 0), Out(B, 64), Out(B, 66), In(B + 1), In(B + 1)},
            RegisterDrivenStop(B, 0, 66)}));
  EXPECT_TRUE(daq::Driver().ActiveList.empty());
}

TEST_F(InterruptScanTest, ConversionErrorDuringTheRunIsRecorded) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  ASSERT_EQ(daq::AINI(&run_counts[11], 10, 0, 1, 0, 1, completion), 0);
  bus.ClearLog();
  bus.Script(B + 1, {0x80});
  ASSERT_TRUE(bus.RaiseLine(5));
  // On an error the data registers are not read for a result; the two data reads in the log belong
  // to the stop.
  EXPECT_EQ(bus.Log(), Join({{In(B + 1)}, RegisterDrivenStop(B, 0, 66), {Out(32, 101)}}));
  // The failed run stays on the list with its error, and completion stays 0, so a caller that
  // watches only completion would not see the failure.
  EXPECT_EQ(daq::Driver().ActiveList.front().Error, daq::StatusConversionError);
  EXPECT_EQ(completion, 0);
  EXPECT_EQ(run_counts[11], EmptyMark);
}

TEST_F(InterruptScanTest, MultifunctionBoardsServeTheirAnalogSection) {
  ASSERT_EQ(Configure("1 \\T=C0 \\B=300 \\V=4\r\n2 \\T=E8 \\B=340 \\V=3\r\n"), 0);
  ASSERT_EQ(daq::AINI(&run_counts[11], 2, 2, 0, 0, 1, completion), 0);
  ASSERT_EQ(daq::AINI(&run_counts[20], 2, 1, 0, 0, 2, completion), 0);
  bus.ClearLog();
  // Bit 7 of the status at the base port marks the analog section as the source. That section's
  // registers start 0x10 above the base, so the result is scripted at 0x312.
  bus.Script(0x300, {0x80});
  ScriptResult(0x312, 77);
  ASSERT_TRUE(bus.RaiseLine(4));
  EXPECT_EQ(bus.Log(), (BusLog{In(0x300), Out(0x307, 0), In(0x311), In(0x312), In(0x313),
                               Out(0x311, 2), Out(0x310, 65), Out(32, 100)}));
  bus.ClearLog();
  bus.Script(0x340, {0x80});
  ScriptResult(0x352, 88);
  ASSERT_TRUE(bus.RaiseLine(3));
  // The E8 board gets its control value in two writes, 64 and then 65, where the C0 board gets 65
  // at once. Only the C0 board gets the write to base + 7.
  EXPECT_EQ(bus.Log(), (BusLog{In(0x340), In(0x351), In(0x352), In(0x353), Out(0x351, 1),
                               Out(0x350, 64), Out(0x350, 65), Out(32, 99)}));
  EXPECT_EQ(run_counts[11], 77);
  EXPECT_EQ(run_counts[20], 88);

  // Without bit 7 the board's interrupt is not the analog section's.
  bus.ClearLog();
  // Nothing is scripted for 0x300 now, so the status reads 0 and the run is left as it was.
  ASSERT_TRUE(bus.RaiseLine(4));
  EXPECT_EQ(bus.Log(), (BusLog{In(0x300), Out(0x307, 0), Out(32, 100)}));
}

TEST_F(InterruptScanTest, CommandDrivenBoardTakesEveryResultItHolds) {
  constexpr std::uint16_t P = 0x340;
  // 16 is the idle answer. It is set before Configure because INIT already resets the board and
  // reads its status.
  bus.Steady(P, 16);
  ASSERT_EQ(Configure("1 \\T=82 \\B=340 \\V=3\r\n"), 0);
  const std::uint8_t mask = bus.Mask(FakeBus::MasterMask);  // line 3 masked by the reset
  ASSERT_EQ(daq::AINI(&run_counts[11], 3, 2, 1, 1, 1, completion), 0);
  EXPECT_EQ(bus.Log(), Join({CommandDrivenStop(P, mask),
                             {In(P + 3), Out(P + 3, 1), Out(P + 1, 3)},
                             {In(33), Out(33, mask & ~0x08)},
                             {Out(P + 4, 2), Out(P + 2, 16), Out(P + 1, 3 + 128), In(P),
                              Out(P + 2, 16), Out(P, 16), In(P)}}));

  bus.ClearLog();
  // Each result takes two status reads before its word is read. Four answers of 0x80 therefore
  // yield the words 11 and 22, and the fifth answer, 0x00, ends the loop with one result still
  // due.
  bus.Script(P, {0x80, 0x80, 0x80, 0x80, 0x00});
  bus.ScriptWord(P + 6, {11, 22});
  ASSERT_TRUE(bus.RaiseLine(3));
  // The line is masked while the results are taken, then unmasked, and acknowledged last.
  EXPECT_EQ(bus.Log(), (BusLog{In(33), Out(33, mask), In(P), In(P), InWord(P + 6), In(P), In(P),
                               InWord(P + 6), In(P), In(33), Out(33, mask & ~0x08), Out(32, 99)}));

  bus.ClearLog();
  // After the word 33 the status still reports 0x80, but the count of 3 is reached, so the board
  // is stopped and no further word is read. The stop's own status read then falls back to the
  // steady 16.
  bus.Script(P, {0x80, 0x80, 0x80});
  bus.ScriptWord(P + 6, {33});
  ASSERT_TRUE(bus.RaiseLine(3));
  EXPECT_EQ(bus.Log(), Join({{In(33), Out(33, mask), In(P), In(P), InWord(P + 6), In(P)},
                             CommandDrivenStop(P, mask),
                             {In(33), Out(33, mask & ~0x08), Out(32, 99)}}));
  EXPECT_EQ(completion, 1);
  EXPECT_EQ((std::array{run_counts[11], run_counts[12], run_counts[13], run_counts[14]}),
            (std::array<Integer, 4>{11, 22, 33, EmptyMark}));
}

TEST_F(InterruptScanTest, CommandDrivenBoardErrorEndsTheRun) {
  constexpr std::uint16_t P = 0x340;
  bus.Steady(P, 16);
  ASSERT_EQ(Configure("1 \\T=80 \\B=340 \\V=3\r\n"), 0);
  bus.Script(P, {16, 16, 0x02, 0x02});
  // The status value 0x02 comes back as a negative code, -512 = -(2 * 256), and the failed start
  // leaves no run behind.
  EXPECT_EQ(daq::AINI(&run_counts[11], 3, 0, 0, 0, 1, completion), -512);
  EXPECT_TRUE(daq::Driver().ActiveList.empty());
}

// Host E0 at 0x300 on line 5, an analog module at 0x340 in slot 3.
TEST_F(InterruptScanTest, ModuleRunsThroughItsHostsInterrupt) {
  constexpr HostWindow Host{0x300, 0x318, 0x28};
  ASSERT_EQ(Configure("1 \\T=E0 \\B=300 \\V=5\r\n2 \\T=00 \\B=340 \\H=1 \\V=3\r\n"), 0);
  ASSERT_EQ(daq::AINI(&run_counts[11], 2, 0, 0, 0, 2, completion), 0);
  EXPECT_EQ(bus.Log(), Join({{In(33), Out(33, bus.Mask(FakeBus::MasterMask))},
                             Host.Write(0, 64),
                             Host.Write(0, 65),
                             Host.Read(0)}));

  // Inside the service routine the flag stays cleared: no access gives it back.
  const auto without_sti = [](BusLog log) {
    log.erase(std::remove(log.begin(), log.end(), Sti()), log.end());
    return log;
  };
  bus.ClearLog();
  bus.Script(0x300, {0xA0});
  // Port 0x302 tells which slot raised the interrupt; 3 is the module's.
  bus.Script(0x302, {3});
  bus.Script(Host.window + 2, {0x21});
  ASSERT_TRUE(bus.RaiseLine(5));
  EXPECT_EQ(bus.Log(), without_sti(Join({{In(0x300), In(0x302)},
                                         Host.Read(0),
                                         Host.Read(2),
                                         Host.Write(0, 65),
                                         Host.Read(0),
                                         {Out(32, 101)}})));

  bus.ClearLog();
  bus.Script(0x300, {0xA0});
  bus.Script(0x302, {3});
  // The high byte at window + 3 is not scripted and reads 0, so the stored word is 0x0042.
  bus.Script(Host.window + 2, {0x42});
  ASSERT_TRUE(bus.RaiseLine(5));
  // The module stops by itself after its last conversion.
  EXPECT_EQ(
      bus.Log(),
      without_sti(Join({{In(0x300), In(0x302)}, Host.Read(0), Host.Read(2), {Out(32, 101)}})));
  EXPECT_EQ(completion, 1);
  EXPECT_EQ(run_counts[11], 0x21);
  EXPECT_EQ(run_counts[12], 0x42);
  EXPECT_EQ(run_counts[13], EmptyMark);
  EXPECT_TRUE(bus.InterruptsEnabled());
}

TEST_F(InterruptScanTest, LinesTwoAndNineShareOneEntry) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=2\r\n2 \\T=90 \\B=310 \\V=9\r\n"), 0);
  const auto entry = bus.GetVector(FakeBus::VectorOfLine(2));
  EXPECT_EQ(bus.GetVector(FakeBus::VectorOfLine(9)), entry);
  EXPECT_NE(entry, bus.OriginalVector(FakeBus::VectorOfLine(2)));
  EXPECT_EQ(bus.Mask(FakeBus::SlaveMask), 0xFF & ~0x02);

  // Both raise the entry for line 2, which serves the device on line 2 and
  // acknowledges line 9 at the second controller and line 2 at the first.
  for (const int line : {2, 9}) {
    bus.ClearLog();
    ASSERT_TRUE(bus.RaiseLine(line));
    EXPECT_EQ(bus.Log(), (BusLog{Out(160, 97), Out(32, 98)})) << line;
  }
}

TEST_F(InterruptScanTest, LineNobodyClaimsIsLeftUnacknowledged) {
  ASSERT_EQ(Configure("2 \\T=90 \\B=310 \\V=9\r\n"), 0);
  bus.ClearLog();
  ASSERT_TRUE(bus.RaiseLine(9));
  EXPECT_TRUE(bus.Log().empty());
}

// V=99 names no line: nothing is hooked and no mask bit is touched.
TEST_F(InterruptScanTest, InterruptNumberBeyondTheSixteenLines) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=99\r\n"), 0);
  for (int vector = 0; vector < 256; ++vector) {
    const auto number = static_cast<std::uint8_t>(vector);
    ASSERT_EQ(bus.GetVector(number), bus.OriginalVector(number));
  }
  ASSERT_EQ(daq::AINI(&run_counts[11], 4, 0, 1, 0, 1, completion), 0);
  // The start still reads and writes the first mask, but puts back the 0xB8 it read.
  EXPECT_EQ(BusLog(bus.Log().begin(), bus.Log().begin() + 2), (BusLog{In(33), Out(33, 0xB8)}));
}

// A command-driven board configured without a line must not mask line 0,
// the timer the program's clock runs on.
TEST_F(InterruptScanTest, CommandDrivenBoardWithoutALineLeavesTheTimerAlone) {
  bus.Steady(0x340, 16);
  // All lines start unmasked, so a wrongly set bit 0 would show up as 0x01.
  bus.Steady(FakeBus::MasterMask, 0x00);
  ASSERT_EQ(Configure("1 \\T=82 \\B=340\r\n"), 0);
  Integer reading = 0;
  bus.Script(0x340, {16, 0x10, 0x00, 0x80});
  EXPECT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(daq::ARESTORE(), 0);
  EXPECT_EQ(bus.Mask(FakeBus::MasterMask), 0x00);
  // The final mask alone would not reveal a bit that was set and then cleared again, so the writes
  // are counted too. Configure has already cleared those made by INIT.
  const BusLog writes = bus.Writes();
  // Two stops, the board's restore and the handlers' restore, none with bit 0.
  EXPECT_EQ(std::count(writes.begin(), writes.end(), Out(33, 0x00)), 4);
}

}  // namespace
}  // namespace daq_test
