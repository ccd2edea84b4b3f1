/*
 * Works simulated register boards through port reads and writes on a SimBench and checks what
 * comes back: status, results, interrupt times and counter reloads. OneBoard writes the
 * configuration line that the bench is built from, and ports are then addressed as kBase plus an
 * offset. ConvertOnce runs a polled conversion from start to result, while ServiceLikeTheDriver,
 * called from an interrupt, collects one result and arms the next. Paced tests move the bench's
 * clock by hand, so the number of interrupts follows from the time advanced. Scenario faults are
 * counted in conversions, which makes the number and order of conversions part of each fault test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "sim/tests/sim_bench.h"

namespace sim::testing {
namespace {

// OneBoard writes this base as the hexadecimal text 300; the two must change together.
constexpr std::uint16_t kBase = 0x300;

// OneBoard("90", 3) gives "1 \T=90 \B=300 \V=3" and a line end. Tests that count interrupts must
// name the same line in CountInterrupts, 5 unless they pass another.
std::string OneBoard(const std::string& type, int line = 5) {
  return "1 \\T=" + type + " \\B=300 \\V=" + std::to_string(line) + "\r\n";
}

// The driver's polled conversion: channel, control, status read twice, done
// polled, result low then high.
struct Polled {
  std::uint8_t status;
  bool done;
  std::int16_t result;
};

// Polling stops after 1000 tries, so a board that never gets ready returns done as false instead
// of hanging the test. The result bytes are read even then, so result means something only when
// done is true.
Polled ConvertOnce(SimBench& bench, std::uint16_t p, std::uint8_t channel, std::uint8_t control) {
  bench.Out(static_cast<std::uint16_t>(p + 1), channel);
  bench.Out(p, control);
  // The first status read is thrown away; the second, made before any polling, is the one kept.
  bench.In(static_cast<std::uint16_t>(p + 1));
  Polled polled{bench.In(static_cast<std::uint16_t>(p + 1)), false, 0};
  for (int poll = 0; poll < 1000 && !polled.done; ++poll) {
    // Of each pair of reads only the second is tested for the done bit, 0x80.
    bench.In(p);
    polled.done = (bench.In(p) & 0x80) != 0;
  }
  // Low byte first: reading the high byte takes the result and clears the done bit.
  const int low = bench.In(static_cast<std::uint16_t>(p + 2));
  const int high = bench.In(static_cast<std::uint16_t>(p + 3));
  // The cast brings back the sign: high 0xFF and low 0xFE make 65534, which becomes -2.
  polled.result = static_cast<std::int16_t>(high * 256 + low);
  return polled;
}

// A board decodes its parts through a table of kMostPorts offsets: a row
// with a part beyond it would leave that part unreachable.
TEST(RegisterBoard, EveryFamilysPartsLieWithinTheDecodedPorts) {
  // Tries all 256 one-byte type codes; codes without a family and families of other kinds are
  // skipped.
  for (int type = 0; type < 256; ++type) {
    const BoardFamily* family = FindBoardFamily(static_cast<std::uint16_t>(type));
    if (family == nullptr || family->kind != DeviceKind::RegisterBoard) continue;
    std::size_t end = family->port_count;
    // An analog section takes four ports, as does each counter chip below, so one at offset 16
    // ends at 20.
    if (family->analog) end = std::max<std::size_t>(end, *family->analog + 4u);
    for (const std::uint16_t chip : family->counters) end = std::max<std::size_t>(end, chip + 4u);
    if (family->window) {
      end = std::max<std::size_t>(end, *family->window + std::size_t{HostInterface::kWindowPorts});
    }
    // end is one past the highest port used, so being equal to kMostPorts still fits.
    EXPECT_LE(end, RegisterBoard::kMostPorts) << "type " << type;
  }
}

// The type is the text put after \T= in the configuration, and the offset is counted from the
// board's base.
struct Family {
  const char* type;
  std::uint16_t analog_offset;
};
// CTest lists the case by its name rather than its bytes.
void PrintTo(const Family& c, std::ostream* out) {
  *out << "Type" << c.type;
}

class AnalogSectionOfEveryFamily : public ::testing::TestWithParam<Family> {};

// Channel n carries n * 4096 here, so channel 3 must read 12288. Control 1 starts a conversion at
// once and adding 8 selects gain code 1, which turns channel 2's 8192 into 16384.
TEST_P(AnalogSectionOfEveryFamily, ConvertsAtOnceWithDoneBitAndResult) {
  SimBench bench(OneBoard(GetParam().type));
  const auto p = static_cast<std::uint16_t>(kBase + GetParam().analog_offset);
  const Polled reading = ConvertOnce(bench, p, 3, 1);
  EXPECT_EQ(reading.status, 0);
  EXPECT_TRUE(reading.done);
  EXPECT_EQ(reading.result, 3 * 4096);
  EXPECT_EQ(bench.In(p) & 0x80, 0) << "reading the high byte takes the result";
  EXPECT_EQ(ConvertOnce(bench, p, 2, 1 + 8).result, 2 * 2 * 4096) << "gain code 1 doubles";
}

INSTANTIATE_TEST_SUITE_P(Boards, AnalogSectionOfEveryFamily,
                         ::testing::Values(Family{"90", 0}, Family{"91", 8}, Family{"92", 8},
                                           Family{"93", 0}, Family{"94", 0}, Family{"95", 8},
                                           Family{"96", 0}, Family{"C0", 16}, Family{"C1", 16},
                                           Family{"C8", 16}, Family{"C9", 16}, Family{"D0", 8},
                                           Family{"E0", 16}, Family{"E1", 16}, Family{"E2", 16},
                                           Family{"E8", 16}, Family{"E9", 16}, Family{"EA", 16}),
                         [](const auto& param_info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // TypeC0 and the like.
                           return std::string("Type") + param_info.param.type;
                         });

// Channel 11 is 8 + 3; with the 8 not decoded it reads as channel 3, 12288.
TEST(RegisterBoard, ChannelsThatTheMultiplexerDoesNotDecodeFoldBack) {
  SimBench bench(OneBoard("90"));
  EXPECT_EQ(ConvertOnce(bench, kBase, 8 + 3, 1).result, 3 * 4096);
}

// The interrupt service the driver runs for types 90-96: status, result, then
// channel and control again for the next conversion.
void ServiceLikeTheDriver(SimBench& bench, std::uint16_t p, std::vector<std::uint8_t>& statuses) {
  // Status is read before the result, and the high byte last of the two, which frees the board for
  // the next pulse. Control 66 is 64, interrupt enabled, plus 2, paced, so each service arms the
  // next conversion.
  statuses.push_back(bench.In(static_cast<std::uint16_t>(p + 1)));
  bench.In(static_cast<std::uint16_t>(p + 2));
  bench.In(static_cast<std::uint16_t>(p + 3));
  bench.Out(static_cast<std::uint16_t>(p + 1), 0);
  bench.Out(p, 66);
}

// Expects one second's worth of interrupts, exactly 50 ms apart. A wrong count ends this helper
// only, not the calling test.
void ExpectTwentyAHertz(const std::vector<Nanoseconds>& times) {
  ASSERT_EQ(times.size(), 20u);
  for (std::size_t k = 1; k < times.size(); ++k) {
    EXPECT_EQ(times[k] - times[k - 1], 50 * kMillisecond) << k;
  }
}

TEST(RegisterBoard, OnBoardCounterPacesConversionsAndInterrupts) {
  SimBench bench(OneBoard("91"));
  const std::uint16_t p = kBase + 8;
  std::vector<std::uint8_t> statuses;
  bench.CountInterrupts(5, [&] { ServiceLikeTheDriver(bench, p, statuses); });
  bench.Out(kBase + 15, 54);  // counter 0, mode 3
  bench.Out(kBase + 12, 80);
  // Low byte, then high byte: 195 * 256 + 80 = 50000. With interrupts 50 ms apart, one count lasts
  // a microsecond.
  bench.Out(kBase + 12, 195);  // 50000
  const Nanoseconds programmed = bench.machine().Now();
  bench.Out(p + 1, 0);
  bench.Out(p, 64);
  bench.Out(p, 66);
  // The spare millisecond lets in the twentieth interrupt, which falls a few microseconds after
  // the full second, while the next one is still some 49 ms away.
  bench.AdvanceTo(programmed + kSecond + kMillisecond);
  ExpectTwentyAHertz(bench.interrupt_times());
  EXPECT_GT(bench.interrupt_times().front(), programmed + 50 * kMillisecond);
  EXPECT_LT(bench.interrupt_times().front(), programmed + 50 * kMillisecond + 20 * kMicrosecond);
  for (std::uint8_t status : statuses) EXPECT_EQ(status, 0);
}

TEST(RegisterBoard, BoardWithoutCounterTakesTheExternalPacer) {
  SimBench bench(OneBoard("90", 3));
  std::vector<std::uint8_t> statuses;
  bench.CountInterrupts(3, [&] { ServiceLikeTheDriver(bench, kBase, statuses); });
  bench.Out(kBase + 1, 0);
  bench.Out(kBase, 66);
  bench.AdvanceTo(kSecond + kMillisecond);
  ExpectTwentyAHertz(bench.interrupt_times());
}

// About twenty pacer pulses pass in the second, but the first service clears the paced bit, so one
// interrupt is all there is.
TEST(RegisterBoard, StopFormOfControlEndsPacedConversions) {
  SimBench bench(OneBoard("90"));
  bench.CountInterrupts(5, [&] {
    bench.In(kBase + 3);
    bench.Out(kBase, 0);  // the driver's StopConversion: gain kept, start and interrupt clear
  });
  bench.Out(kBase, 66);
  bench.AdvanceTo(kSecond);
  EXPECT_EQ(bench.interrupt_times().size(), 1u);
}

TEST(RegisterBoard, PulseWithTheLastResultUnreadIsAnOverrun) {
  SimBench bench(OneBoard("90"));
  bench.Out(kBase, 2);  // paced, no interrupt, nobody reads
  // Pulses fall at 50 and 100 ms. At 60 ms one result is waiting and the status is still 0; at 110
  // ms the second pulse has found it unread. Reading the status port in between does not take the
  // result.
  bench.AdvanceTo(60 * kMillisecond);
  EXPECT_EQ(bench.In(kBase + 1), 0);
  bench.AdvanceTo(110 * kMillisecond);
  EXPECT_EQ(bench.In(kBase + 1), 0x80);
}

// The pending bit is 0x80 of the base port, apart from the analog section at offset 16; a write to
// offset 7 clears it.
TEST(RegisterBoard, MultifunctionBoardFlagsItsInterruptUntilAcknowledged) {
  SimBench bench(OneBoard("C0"));
  bench.Out(kBase + 16, 65);  // at once, interrupt enabled
  bench.Advance(100 * kMicrosecond);
  EXPECT_EQ(bench.In(kBase) & 0x80, 0x80);
  bench.Out(kBase + 7, 0);
  EXPECT_EQ(bench.In(kBase) & 0x80, 0);
}

// The analog section's ports reach it straight from the bus; what the board
// keeps of them (its pending bit) must follow all the same.
TEST(RegisterBoard, MultifunctionBoardsPendingBitFollowsItsAnalogPorts) {
  struct Case {
    const char* name;
    bool write;
    std::uint16_t port;
    bool clears;
  };
  const Case cases[] = {
      {"result low byte read", false, kBase + 18, false},
      {"result high byte read", false, kBase + 19, true},
      {"status read", false, kBase + 17, false},
      {"control written", true, kBase + 16, true},
      {"channel written", true, kBase + 17, false},
  };
  // A fresh bench for each case keeps one case's access from clearing the bit for the next.
  for (const Case& c : cases) {
    SimBench bench(OneBoard("C0"));
    bench.Out(kBase + 16, 65);  // at once, interrupt enabled
    bench.Advance(100 * kMicrosecond);
    // Without a pending bit to begin with, the clearing cases would pass for nothing.
    ASSERT_EQ(bench.In(kBase) & 0x80, 0x80) << c.name;
    if (c.write) {
      bench.Out(c.port, 0);
    } else {
      bench.In(c.port);
    }
    EXPECT_EQ(bench.In(kBase) & 0x80, c.clears ? 0 : 0x80) << c.name;
  }
}

struct InjectedFault {
  const char* name;
  const char* type;
  std::uint16_t analog_offset;
  // Written as in a scenario file, after the word "fault".
  const char* fault;
  std::uint8_t status_of_second;  // P+1 as read after the second conversion starts
  bool second_done;
};
void PrintTo(const InjectedFault& c, std::ostream* out) {
  *out << c.name;
}

class RegisterBoardFault : public ::testing::TestWithParam<InjectedFault> {};

TEST_P(RegisterBoardFault, ShowsInTheStatusTheDriverReads) {
  const auto& param = GetParam();
  Scenario scenario = QuietScenario();
  const auto parsed = ParseScenario(std::string("fault ") + param.fault);
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
  // Only the faults are taken over, so the rest of the scenario stays quiet.
  scenario.faults = std::get<Scenario>(parsed).faults;
  SimBench bench(OneBoard(param.type), scenario);
  const auto p = static_cast<std::uint16_t>(kBase + param.analog_offset);
  const Polled first = ConvertOnce(bench, p, 0, 1);
  EXPECT_EQ(first.status, 0);
  EXPECT_TRUE(first.done);
  // "at 2" counts conversions from 1, so this one meets the fault and the first must come out
  // clean.
  const Polled second = ConvertOnce(bench, p, 0, 1);
  EXPECT_EQ(second.status, param.status_of_second);
  EXPECT_EQ(second.done, param.second_done);
  const Polled third = ConvertOnce(bench, p, 0, 1);
  EXPECT_EQ(third.done, param.second_done) << "a board that never got ready stays so";
}

// The same overrun shows as 0x80 on type C0 but as 0x10 on type 95, while a conversion error is
// 0x80 on both 90 and 95.
INSTANTIATE_TEST_SUITE_P(
    Faults, RegisterBoardFault,
    ::testing::Values(InjectedFault{"ConversionError", "90", 0, "conversion-error at 2", 0x80,
                                    true},
                      InjectedFault{"Overrun", "C0", 16, "overrun at 2", 0x80, true},
                      InjectedFault{"OverrunOfType95", "95", 8, "overrun at 2", 0x10, true},
                      InjectedFault{"ErrorOfType95", "95", 8, "conversion-error at 2", 0x80, true},
                      InjectedFault{"NeverReady", "E0", 16, "never-ready at 2", 0, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(RegisterBoard, RunFaultCountsFromTheStartOfThePacedRun) {
  Scenario scenario = QuietScenario();
  // The 3 and the true place the fault at the third conversion of the run. Were the polled one
  // counted too, 0x80 would turn up second in the statuses.
  scenario.faults.push_back(Fault{FaultKind::ConversionError, 0, 1, 3, true});
  SimBench bench(OneBoard("90"), scenario);
  ConvertOnce(bench, kBase, 0, 1);  // a polled conversion before the run does not count
  std::vector<std::uint8_t> statuses;
  bench.CountInterrupts(5, [&] { ServiceLikeTheDriver(bench, kBase, statuses); });
  bench.Out(kBase, 64);
  bench.Out(kBase, 66);
  // 210 ms holds four pulses, at 50, 100, 150 and 200 ms, hence four statuses.
  bench.Advance(210 * kMillisecond);
  const std::vector<std::uint8_t> expected = {0, 0, 0x80, 0};
  EXPECT_EQ(statuses, expected);
}

TEST(RegisterBoard, CounterOnlyBoardHasThreeChips) {
  SimBench bench("1 \\T=B0 \\B=300\n");
  auto* board = bench.hardware().RegisterBoardOf(1);
  ASSERT_NE(board, nullptr);
  std::vector<Nanoseconds> edges;
  // Counts edges at the chip's output directly, as this test configures no interrupt line.
  board->Chip(1)->Output(2).Connect([&] { edges.push_back(bench.machine().Now()); });
  bench.Out(kBase + 11, 182);  // counter 5: second chip, index 2, mode 3
  bench.Out(kBase + 10, 80);
  bench.Out(kBase + 10, 195);
  bench.Advance(kSecond);
  EXPECT_EQ(edges.size(), 20u);
  EXPECT_EQ(board->Chip(1)->Reload(2), 50000);
  // The first chip's counter with the same index must stay unprogrammed, which shows that the
  // writes reached the second chip alone.
  EXPECT_EQ(board->Chip(0)->Reload(2), 0);
}

}  // namespace
}  // namespace sim::testing
