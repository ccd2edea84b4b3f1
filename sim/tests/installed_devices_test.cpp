/*
 * Checks the two steps from installation text to working bus: reading the lines into device
 * records by the driver's rules, and populating a machine with the boards they describe. The table
 * of cases compares device numbers only, so it shows which lines are accepted; a separate test
 * covers the values of the keys. The last two tests probe the bus, where 0xFF means that nothing
 * is mapped.
 */
#include "sim/boards/installed_devices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sim/tests/sim_bench.h"

namespace sim {
namespace {

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<int> numbers;  // the accepted devices, in order
};
// CTest lists the case by its name rather than its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.name;
}

class InstalledDevicesReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(InstalledDevicesReader, AcceptsTheLinesTheDriverAccepts) {
  std::vector<int> numbers;
  for (const auto& device : ReadInstalledDevices(GetParam().text)) numbers.push_back(device.number);
  EXPECT_EQ(numbers, GetParam().numbers);
}

// One line feed at the very end makes it the separator, so both records form a single line and
// only device 1 is found. In the long line, 1 + 94 spaces fill 95 characters; the cut leaves just
// the backslash of the first key, and device 1 is refused. The end mark's literal is split because
// a hex escape would otherwise take in the 2 that follows.
INSTANTIATE_TEST_SUITE_P(
    LineRules, InstalledDevicesReader,
    ::testing::Values(
        ReaderCase{"Empty", "", {}}, ReaderCase{"Comments", "; boards\n   ;indented\n\t\n", {}},
        ReaderCase{"CarriageReturnsOnly", "1 \\T=90 \\B=300\r2 \\T=91 \\B=310\r", {1, 2}},
        ReaderCase{"LineFeedWinsOverCarriageReturn", "1 \\T=90 \\B=300\r2 \\T=91 \\B=310\n", {1}},
        ReaderCase{"LineFeedsWin", "1 \\T=90 \\B=300\r\n2 \\T=91 \\B=310\r\n", {1, 2}},
        ReaderCase{"EndOfFileMark",
                   "1 \\T=90 \\B=300\n\x1A"
                   "2 \\T=91 \\B=310\n",
                   {1}},
        ReaderCase{"MissingBase", "1 \\T=90\n2 \\T=90 \\B=0\n3 \\B=300\n", {}},
        ReaderCase{"LowerCaseKeyIgnored", "1 \\T=90 \\b=300\n", {}},
        ReaderCase{"RepeatedNumber", "1 \\T=90 \\B=300\n1 \\T=91 \\B=310\n", {1}},
        ReaderCase{"LongLineCutAt96",
                   "1" + std::string(94, ' ') + "\\T=90 \\B=300\n" + "2 \\T=90 \\B=310\n",
                   {2}},
        // The line feed lies beyond the first line's 96 characters, so the
        // carriage return ends it.
        ReaderCase{"CarriageReturnWhenNoLineFeedWithin96",
                   "1 \\T=92 \\B=300 \\V=5\r2 \\T=92 \\B=340 \\V=6" + std::string(90, ' ') + "\n",
                   {1, 2}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(InstalledDevicesReader, ReadsKeysAsTheDriverDoes) {
  // One key can be read in two bases: V=10 is 16 in hex and 10 in decimal. H=1A in decimal gives 1
  // * 10 + 10 = 20. The base port shows that a colon serves as well as an equals sign.
  const auto devices = ReadInstalledDevices("  7 \\T=C0 \\B:2A0 \\V=10 \\D=3 \\H=1A\n");
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].number, 7);
  EXPECT_EQ(devices[0].type_code, 0xC0);
  EXPECT_EQ(devices[0].base_port, 0x2A0);
  EXPECT_EQ(devices[0].irq_hex, 16);
  EXPECT_EQ(devices[0].irq_decimal, 10);
  EXPECT_EQ(devices[0].dma_channel, 3);
  EXPECT_EQ(devices[0].host_number, 20) << "A counts as a digit in decimal too";
}

TEST(PopulateMachine, UnknownTypesAndOrphanModulesStayOffTheBus) {
  // Device 1 has an unknown type and device 2 names a host that is not listed. Device 3 shows that
  // such lines do not keep later ones off the bus.
  testing::SimBench bench("1 \\T=A2 \\B=300\n2 \\T=00 \\B=320 \\H=9\n3 \\T=90 \\B=310\n");
  EXPECT_EQ(bench.hardware().RegisterBoardOf(1), nullptr);
  EXPECT_EQ(bench.hardware().AnalogModuleOf(2), nullptr);
  EXPECT_NE(bench.hardware().RegisterBoardOf(3), nullptr);
  EXPECT_EQ(bench.In(0x300), 0xFF);
  EXPECT_EQ(bench.In(0x310), 0);
}

TEST(PopulateMachine, HardwareLeavesTheBusWhenItGoes) {
  Machine machine;
  {
    // The machine outlives this object, whose end must take its boards off the bus.
    auto hardware = PopulateMachine(machine, "1 \\T=90 \\B=300\n", testing::QuietScenario());
    EXPECT_EQ(machine.In(0x300), 0);
  }
  EXPECT_EQ(machine.In(0x300), 0xFF);
  machine.IdleUntil(kSecond);  // no event of the old hardware is left to run
}

}  // namespace
}  // namespace sim
