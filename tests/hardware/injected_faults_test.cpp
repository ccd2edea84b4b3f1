// Faults the scenario injects, as the driver reports them.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "tests/hardware/driver_bench.h"
#include "tests/hardware/stopped_scan.h"

namespace hardware_tests {
namespace {

using daq::Integer;

const char* const kRegisterBoard = "1 \\T=90 \\B=300 \\V=5\n";
const char* const kCountered95 = "1 \\T=95 \\B=300 \\V=5\n";
const char* const kCommandBoard = "1 \\T=82 \\B=280 \\V=5\n";
const char* const kModuleBehindE0 = "2 \\T=E0 \\B=300 \\V=5\n1 \\T=00 \\B=320 \\H=2 \\V=5\n";
const char* const kModuleBehindF0 = "2 \\T=F0 \\B=340 \\V=7\n1 \\T=10 \\B=350 \\H=2 \\V=7\n";

struct FaultCase {
  const char* name;
  const char* reza_dat;
  const char* fault;
  Integer status;
};
// CTest lists the case by its name rather than its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

class PolledFault : public ::testing::TestWithParam<FaultCase> {};

// A ready bit that never comes is among them: the driver's waits give up.
TEST_P(PolledFault, AinReturnsTheDriversCode) {
  DriverBench bench(GetParam().reza_dat, QuietScenarioWith(GetParam().fault));
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  std::array<Integer, 9> inputs{};
  EXPECT_EQ(daq::AIN(inputs.data(), 8, -7, 0, 0, 1), GetParam().status);
  EXPECT_EQ(inputs[0], 150) << "the readings before the fault are kept";
  EXPECT_EQ(daq::ARESTORE(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PolledFault,
    ::testing::Values(
        FaultCase{"ConversionError", kRegisterBoard, "fault conversion-error at 3", -501},
        FaultCase{"Overrun95", kCountered95, "fault overrun at 2", -501},
        FaultCase{"ModuleError", kModuleBehindF0, "fault conversion-error at 2", -501},
        FaultCase{"HostErrorBit", kModuleBehindE0, "fault host-error at 2", -2},
        FaultCase{"BoardErrorCode1", kCommandBoard, "fault board-error 1 at 2", -511},
        FaultCase{"BoardErrorCode15", kCommandBoard, "fault board-error 15 at 4", -525},
        FaultCase{"NeverReadyRegisterBoard", kRegisterBoard, "fault never-ready at 2", -501},
        FaultCase{"NeverReadyModule", kModuleBehindE0, "fault never-ready at 2", -501},
        FaultCase{"NeverReadyCommandBoard", kCommandBoard, "fault never-ready at 2", -501}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class ScanFault : public ::testing::TestWithParam<FaultCase> {};

// A failure during the run leaves the completion word alone and the entries
// from the failed one on empty; IOKIL hands back the recorded code.
TEST_P(ScanFault, IokilReturnsTheRecordedCode) {
  DriverBench bench(GetParam().reza_dat, QuietScenarioWith(GetParam().fault));
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0);
  StoppedScan scan;
  ASSERT_EQ(RunStoppedScan(bench, scan), 0);
  EXPECT_EQ(scan.completion, 0);
  EXPECT_EQ(scan.run[11 + 8], 150) << "the ninth conversion came";
  EXPECT_EQ(scan.run[11 + 9], EmptyMark) << "the tenth failed";
  EXPECT_EQ(scan.run[11 + 99], EmptyMark);
  EXPECT_EQ(daq::IOKIL(1), GetParam().status);
  EXPECT_EQ(daq::ARESTORE(), 0);
  ASSERT_EQ(daq::INIT("REZA.DAT"), 0) << "the driver starts again after the failed run";
  EXPECT_EQ(daq::ARESTORE(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScanFault,
    ::testing::Values(
        FaultCase{"ConversionError", kRegisterBoard, "fault conversion-error run 10", -501},
        FaultCase{"Overrun95", kCountered95, "fault overrun run 10", -501},
        FaultCase{"ModuleError", kModuleBehindF0, "fault conversion-error run 10", -501},
        FaultCase{"HostErrorBit", kModuleBehindE0, "fault host-error run 10", -2},
        FaultCase{"BoardErrorCode", kCommandBoard, "fault board-error 7 run 10", -517}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace hardware_tests
