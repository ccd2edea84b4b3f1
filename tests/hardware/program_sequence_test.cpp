// The program's own calls of the driver, against the board models on the
// fast clock: INIT; COT 50000, 0, 0, 1; AIN of channels 0-7; AINI of 100
// paced conversions from entry 11; IOKIL; ARESTORE; and INIT once more.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hardware/driver_bench.h"

namespace hardware_tests {
namespace {

using daq::Integer;
using sim::kMillisecond;
using sim::kSecond;
using sim::Nanoseconds;

constexpr Integer kBaseline = 150;  // the quiet tube before a sample goes in
constexpr Nanoseconds kArrivalSlack = 20 * sim::kMicrosecond;

struct Family {
  const char* name;
  std::string reza_dat;
  bool has_pacing_counter;
};
// CTest lists the case by its name rather than its bytes.
void PrintTo(const Family& c, std::ostream* out) {
  *out << c.name;
}

class ProgramSequence : public ::testing::TestWithParam<Family> {};

std::array<Integer, 9> ReadEightInputs() {
  std::array<Integer, 9> inputs{};
  EXPECT_EQ(daq::AIN(inputs.data(), 8, -7, 0, 0, 1), 0);
  return inputs;
}

void ExpectReferenceLevels(const std::array<Integer, 9>& inputs) {
  EXPECT_EQ(inputs[0], kBaseline);
  for (int channel = 1; channel < 8; ++channel)
    EXPECT_EQ(inputs[channel], channel * 4096) << channel;
}

TEST_P(ProgramSequence, ScanTestRunsAtTwentyAHertzAndTheDriverRestarts) {
  DriverBench bench(GetParam().reza_dat);
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  std::uint16_t pacing = 50000;
  EXPECT_EQ(daq::COT(pacing, 0, 0, 1), GetParam().has_pacing_counter ? 0 : daq::StatusNotSupported);
  ExpectReferenceLevels(ReadEightInputs());

  std::vector<Integer> run(4851, EmptyMark);
  Integer completion = 0;
  const Nanoseconds started = bench.machine().Now();
  ASSERT_EQ(daq::AINI(&run[11], 100, 0, 1, 0, 1, completion), 0);
  std::vector<Nanoseconds> arrivals(100, -1);
  Nanoseconds completed = -1;
  bench.WaitUntil(
      7 * kSecond, [&] { return completion != 0; },
      [&] {
        for (std::size_t k = 0; k < arrivals.size(); ++k) {
          if (arrivals[k] < 0 && run[11 + k] != EmptyMark) arrivals[k] = bench.machine().Now();
        }
        if (completed < 0 && completion != 0) completed = bench.machine().Now();
      });
  ASSERT_EQ(completion, 1);
  for (std::size_t k = 0; k < arrivals.size(); ++k) {
    ASSERT_GE(arrivals[k], 0) << "entry " << 11 + k;
    EXPECT_EQ(run[11 + k], kBaseline);
    // The pulses are exactly 50 ms apart; the arrivals also carry the service
    // routine's bus cycles, a few more on the last, which stops the board.
    if (k > 0) {
      EXPECT_NEAR(arrivals[k] - arrivals[k - 1], 50 * kMillisecond, kArrivalSlack)
          << "entry " << 11 + k;
    }
  }
  EXPECT_EQ(run[10], EmptyMark);
  EXPECT_EQ(run[111], EmptyMark);
  // A completed run is counted once, however long the pacer keeps going.
  bench.WaitUntil(
      kSecond, [] { return false; }, [] {});
  EXPECT_EQ(completion, 1);
  EXPECT_GT(completed - started, 4950 * kMillisecond);
  EXPECT_LT(completed - started, 5050 * kMillisecond);

  EXPECT_EQ(daq::IOKIL(1), 0);
  EXPECT_EQ(daq::ARESTORE(), 0);
  bench.WaitUntil(
      kSecond, [] { return false; }, [] {});
  EXPECT_EQ(run[111], EmptyMark) << "nothing is written after the restore";

  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  ExpectReferenceLevels(ReadEightInputs());
  EXPECT_EQ(daq::ARESTORE(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, ProgramSequence,
    ::testing::Values(
        Family{"Type90", "1 \\T=90 \\B=300 \\V=5\n", false},
        Family{"Type91", "1 \\T=91 \\B=300 \\V=5\n", true},
        Family{"Type92", "1 \\T=92 \\B=300 \\V=3\n", true},
        Family{"Type93", "1 \\T=93 \\B=300 \\V=5\n", false},
        Family{"Type94", "1 \\T=94 \\B=300 \\V=5\n", false},
        Family{"Type95", "1 \\T=95 \\B=300 \\V=5\n", true},
        Family{"Type96", "1 \\T=96 \\B=300 \\V=7\n", true},
        Family{"TypeC0", "1 \\T=C0 \\B=300 \\V=5\n", true},
        Family{"TypeC1", "1 \\T=C1 \\B=300 \\V=5\n", true},
        Family{"TypeC8", "1 \\T=C8 \\B=300 \\V=5\n", true},
        Family{"TypeC9", "1 \\T=C9 \\B=300 \\V=5\n", true},
        Family{"TypeE0", "1 \\T=E0 \\B=300 \\V=5\n", true},
        Family{"TypeE1", "1 \\T=E1 \\B=300 \\V=5\n", true},
        Family{"TypeE2", "1 \\T=E2 \\B=300 \\V=5\n", true},
        Family{"TypeE8", "1 \\T=E8 \\B=300 \\V=5\n", true},
        Family{"TypeE9", "1 \\T=E9 \\B=300 \\V=5\n", true},
        Family{"TypeEA", "1 \\T=EA \\B=300 \\V=5\n", true},
        Family{"Type80", "1 \\T=80 \\B=280 \\V=5\n", false},
        Family{"Type82", "1 \\T=82 \\B=280 \\V=5\n", true},
        Family{"Type82OnLine2", "1 \\T=82 \\B=280 \\V=2\n", true},
        Family{"Module00BehindE0", "2 \\T=E0 \\B=300 \\V=5\n1 \\T=00 \\B=320 \\H=2 \\V=5\n", false},
        Family{"Module05BehindE8", "2 \\T=E8 \\B=300 \\V=5\n1 \\T=05 \\B=340 \\H=2 \\V=5\n", false},
        Family{"Module10BehindF0", "2 \\T=F0 \\B=340 \\V=7\n1 \\T=10 \\B=350 \\H=2 \\V=7\n", false},
        Family{"Module13BehindF1", "2 \\T=F1 \\B=340 \\V=3\n1 \\T=13 \\B=360 \\H=2 \\V=3\n", false},
        // No line feed within the first line's 96 characters: its carriage
        // return ends it, and the second board gets a line of its own.
        Family{"TwoBoardsSplitAtACarriageReturn",
               "1 \\T=92 \\B=300 \\V=5\r2 \\T=92 \\B=340 \\V=6" + std::string(90, ' ') + "\n",
               true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ProgramSequence, SampleIntroductionShowsInTheReadings) {
  DriverBench bench("1 \\T=91 \\B=300 \\V=5\n");
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  Integer reading = 0;
  ASSERT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(reading, kBaseline);
  bench.hardware().Introduce();
  ASSERT_EQ(daq::AIN(&reading, 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(reading, kBaseline + 3000);
  EXPECT_EQ(daq::ARESTORE(), 0);
}

// Types whose driver takes readings but no paced run.
TEST(ProgramSequence, PolledOnlyFamiliesTakeTheEightReadings) {
  for (const char* reza_dat : {"1 \\T=D0 \\B=300 \\V=5\n", "1 \\T=81 \\B=280 \\V=5\n"}) {
    SCOPED_TRACE(reza_dat);
    DriverBench bench(reza_dat);
    ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
    std::uint16_t pacing = 50000;
    EXPECT_EQ(daq::COT(pacing, 0, 0, 1), 0);
    ExpectReferenceLevels(ReadEightInputs());
    std::vector<Integer> run(200, EmptyMark);
    Integer completion = 0;
    EXPECT_EQ(daq::AINI(&run[11], 100, 0, 1, 0, 1, completion), daq::StatusTriggerMode);
    EXPECT_EQ(daq::ARESTORE(), 0);
  }
}

TEST(ProgramSequence, CounterOnlyDevicesTakeThePacingCount) {
  DriverBench bench(
      "1 \\T=B0 \\B=300\n"
      "2 \\T=F0 \\B=340 \\V=7\n"
      "3 \\T=70 \\B=350 \\H=2 \\V=4\n");
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  std::uint16_t pacing = 50000;
  EXPECT_EQ(daq::COT(pacing, 0, 5, 1), 0);
  auto* chips = bench.hardware().RegisterBoardOf(1);
  EXPECT_EQ(chips->Chip(1)->Reload(2), 50000);
  EXPECT_EQ(chips->Chip(1)->Mode(2), 3);
  EXPECT_EQ(daq::COT(pacing, 0, 0, 3), 0);
  auto* counters = bench.hardware().CounterModuleOf(3);
  EXPECT_TRUE(counters->Armed(0));
  EXPECT_EQ(counters->TickPeriod(0), 50 * kMillisecond);
  EXPECT_EQ(daq::ARESTORE(), 0);
  EXPECT_FALSE(counters->Armed(0)) << "the reset disarms every counter";
}

}  // namespace
}  // namespace hardware_tests
