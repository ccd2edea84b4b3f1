// A real sensor's device that stops during a run: its conversions fail as
// the board's own conversion errors do, so the driver's codes report it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hardware/driver_bench.h"
#include "tests/hardware/stopped_scan.h"

namespace hardware_tests {
namespace {

using daq::Integer;

// Reads 150 until its `fails_at`th conversion, then nothing.
class StoppingSensor : public sim::AnalogSource {
 public:
  explicit StoppingSensor(int fails_at) : fails_at_(fails_at) {}
  std::optional<std::int16_t> Sample(int, sim::Nanoseconds) override {
    if (++conversions_ >= fails_at_) return std::nullopt;
    return 150;
  }

 private:
  int fails_at_;
  int conversions_ = 0;
};

struct SensorCase {
  const char* name;
  const char* reza_dat;
  Integer status;
};
void PrintTo(const SensorCase& c, std::ostream* out) {
  *out << c.name;
}

class StoppedSensor : public ::testing::TestWithParam<SensorCase> {};

TEST_P(StoppedSensor, AinReturnsTheConversionError) {
  StoppingSensor sensor(3);
  DriverBench bench(GetParam().reza_dat, QuietScenario(), &sensor);
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  std::vector<Integer> inputs(4, 0);
  EXPECT_EQ(daq::AIN(inputs.data(), 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(inputs[0], 150);
  EXPECT_EQ(daq::AIN(inputs.data(), 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(daq::AIN(inputs.data(), 1, 0, 0, 0, 1), GetParam().status);
  EXPECT_EQ(daq::ARESTORE(), 0);
}

TEST_P(StoppedSensor, TheScanStopsAtTheFailedConversionAndIokilReportsIt) {
  StoppingSensor sensor(10);
  DriverBench bench(GetParam().reza_dat, QuietScenario(), &sensor);
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  StoppedScan scan;
  ASSERT_EQ(RunStoppedScan(bench, scan), 0);
  EXPECT_EQ(scan.completion, 0);
  EXPECT_EQ(scan.run[11 + 8], 150) << "what came before the device stopped is kept";
  EXPECT_EQ(scan.run[11 + 9], EmptyMark);
  EXPECT_EQ(daq::IOKIL(1), GetParam().status);
  EXPECT_EQ(daq::ARESTORE(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StoppedSensor,
    ::testing::Values(SensorCase{"RegisterBoard", "1 \\T=90 \\B=300 \\V=5\n", -501},
                      SensorCase{"Module", "2 \\T=F0 \\B=340 \\V=7\n1 \\T=10 \\B=350 \\H=2 \\V=7\n",
                                 -501},
                      SensorCase{"CommandBoard", "1 \\T=82 \\B=280 \\V=5\n", -511}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace hardware_tests
