#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/tests/driver_fixture.h"
#include "platform/files.h"
#include "platform/services.h"

namespace daq_test {
namespace {

using daq::Driver;
using daq::FindDevice;

class ConfigurationTest : public DriverTest {};

TEST_F(ConfigurationTest, ResultIsThatOfTheLastNonCommentLine) {
  struct Case {
    const char* name;
    std::string text;
    Integer status;
    std::size_t devices;
  };
  const Case cases[] = {
      {"empty file", "", 0, 0},
      {"only comments", "; REZA boards\r\n   ; indented\r\n\t\r\n\r\n", 0, 0},
      {"one board", "1 \\T=90 \\B=300 \\V=5\r\n", 0, 1},
      {"no base port", "1 \\T=90\r\n", daq::StatusNoBasePortOrType, 0},
      {"base port 0", "1 \\T=90 \\B=0\r\n", daq::StatusNoBasePortOrType, 0},
      {"no type", "1 \\B=300\r\n", daq::StatusNoBasePortOrType, 0},
      {"lower-case key ignored", "1 \\T=90 \\b=300\r\n", daq::StatusNoBasePortOrType, 0},
      {"earlier refusal dropped", "1 \\B=300\r\n2 \\T=90 \\B=310\r\n", 0, 1},
      {"comment after the last device", "1 \\T=90 \\B=300\r\n; end\r\n", 0, 1},
      {"repeated number", "1 \\T=90 \\B=300\r\n1 \\T=91 \\B=310\r\n", daq::StatusRepeatedDevice, 1},
      {"repeat checked before keys", "1 \\T=90 \\B=300\r\n1\r\n", daq::StatusRepeatedDevice, 1},
      {"carriage returns only", "1 \\T=90 \\B=300\r2 \\T=90 \\B=310\r", 0, 2},
      {"line feeds only", "1 \\T=90 \\B=300\n2 \\T=90 \\B=310", 0, 2},
      {"end-of-file mark",
       "1 \\T=90 \\B=300\r\n\x1A"
       "2 \\T=90\r\n",
       0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Configure(c.text), c.status) << c.name;
    EXPECT_EQ(Driver().DeviceList.size(), c.devices) << c.name;
    daq::ARESTORE();
  }
}

TEST_F(ConfigurationTest, KeysFillTheDeviceEntry) {
  ASSERT_EQ(Configure("  1 \\T=90 \\B=300 \\V=5 \\D=3 \\Q=7\r\n"
                      "2 \\T=91 \\B:310 \\V=10 \\T=92\r\n"),
            0);
  const daq::DeviceEntry* first = FindDevice(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TypeCode, 0x90);
  EXPECT_EQ(first->BasePort, 768);
  EXPECT_EQ(first->IrqLine, 5);
  EXPECT_EQ(first->IrqNumber, 5);
  EXPECT_EQ(first->DmaChannel, 3);
  EXPECT_EQ(first->HostNumber, 0);
  EXPECT_EQ(first->WindowPort, 0);
  EXPECT_EQ(first->PowerOnValue, 0);

  const daq::DeviceEntry* second = FindDevice(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->BasePort, 0x310);  // any character between key and value
  EXPECT_EQ(second->TypeCode, 0x92);   // a repeated key keeps its last value
  EXPECT_EQ(second->IrqLine, 16);      // the same characters read in hexadecimal
  EXPECT_EQ(second->IrqNumber, 10);    // and in decimal
}

TEST_F(ConfigurationTest, LongLinesAreCutAfter96Characters) {
  std::string first = "1 \\T=90 \\B=300";
  first.resize(96, ' ');
  ASSERT_EQ(Configure(first + "2 \\T=90 \\B=310\r\n"), 0);
  EXPECT_NE(FindDevice(1), nullptr);
  ASSERT_NE(FindDevice(2), nullptr);
  EXPECT_EQ(FindDevice(2)->BasePort, 0x310);
}

TEST_F(ConfigurationTest, KeyAtTheEndOfALineReadsNoValue) {
  EXPECT_EQ(Configure("1 \\T=90 \\B=300 \\V"), 0);
  ASSERT_NE(FindDevice(1), nullptr);
  EXPECT_EQ(FindDevice(1)->IrqLine, 0);
  daq::ARESTORE();
  EXPECT_EQ(Configure("1 \\T=90 \\B"), daq::StatusNoBasePortOrType);
}

TEST_F(ConfigurationTest, SecondPassCompletesHostsAndModules) {
  ASSERT_EQ(Configure("1 \\T=E0 \\B=300\r\n"
                      "2 \\T=00 \\B=340 \\H=1 \\V=10\r\n"
                      "3 \\T=10 \\B=388 \\H=4\r\n"
                      "4 \\T=F0 \\B=380\r\n"
                      "5 \\T=C0 \\B=200\r\n"),
            0);
  const auto* host = FindDevice(1);
  EXPECT_EQ(host->WindowPort, 0x318);
  EXPECT_EQ(host->PowerOnValue, 219);

  const auto* module = FindDevice(2);
  EXPECT_EQ(module->Host, host);
  EXPECT_EQ(module->WindowPort, 0x340 - 0x18);  // slot-select value
  EXPECT_EQ(module->IrqNumber, 16);             // the module takes the hexadecimal reading
  EXPECT_EQ(module->PowerOnValue, 0);

  // Its host comes later in the file and has no window yet.
  const auto* early_module = FindDevice(3);
  EXPECT_EQ(early_module->Host, FindDevice(4));
  EXPECT_EQ(early_module->WindowPort, 0x388);
  EXPECT_EQ(FindDevice(4)->WindowPort, 0x388);
  EXPECT_EQ(FindDevice(4)->PowerOnValue, 219);

  EXPECT_EQ(FindDevice(5)->PowerOnValue, 219);
  EXPECT_EQ(FindDevice(5)->WindowPort, 0);
}

TEST_F(ConfigurationTest, FileThatCannotBeOpened) {
  EXPECT_EQ(daq::INIT("REZA.DAT"), daq::StatusFileNotOpened);
  EXPECT_EQ(daq::INIT(nullptr), daq::StatusFileNotOpened);
  // A folder of that name is no file to read, not an empty configuration.
  std::filesystem::create_directory(platform::Folder().PathOf("REZA.DAT"));
  EXPECT_EQ(daq::INIT("REZA.DAT"), daq::StatusFileNotOpened);
  EXPECT_TRUE(bus.Log().empty());
}

// Each line's repeated-number check and each module's host look-up take
// one step, so a long file loads in time proportional to its length.
TEST_F(ConfigurationTest, ALongFileKeepsTheFirstOfEachNumberAndFindsEachHost) {
  std::string text = "1 \\T=E0 \\B=300\r\n";
  for (int device = 2; device <= 30000; ++device)
    text += std::to_string(device) + " \\T=91 \\B=310 \\H=1\r\n";
  text += "2 \\T=91 \\B=320\r\n";
  EXPECT_EQ(Configure(text), daq::StatusRepeatedDevice);
  ASSERT_EQ(Driver().DeviceList.size(), 30000u);
  EXPECT_EQ(Driver().DeviceList.back().Host, &Driver().DeviceList.front());
}

TEST_F(ConfigurationTest, EveryOperationNeedsAConfiguredDevice) {
  ASSERT_EQ(Configure("; nothing installed\r\n"), 0);
  Integer buffer[8] = {};
  Integer completion = 0;
  std::uint16_t count = 50000;
  EXPECT_EQ(daq::AIN(buffer, 8, -7, 0, 0, 1), daq::StatusNoSuchDevice);
  EXPECT_EQ(daq::AINI(buffer, 8, 0, 1, 0, 1, completion), daq::StatusNoSuchDevice);
  EXPECT_EQ(daq::COT(count, 0, 0, 1), daq::StatusNoSuchDevice);
  EXPECT_EQ(daq::IOKIL(1), daq::StatusNoSuchDevice);
  EXPECT_TRUE(bus.Log().empty());
}

TEST_F(ConfigurationTest, SecondInitWithoutRestoreRepeatsEveryNumber) {
  ASSERT_EQ(Configure("1 \\T=90 \\B=300 \\V=5\r\n"), 0);
  EXPECT_EQ(daq::INIT("REZA.DAT"), daq::StatusRepeatedDevice);
  EXPECT_EQ(Driver().DeviceList.size(), 1u);
  EXPECT_TRUE(bus.Log().empty());
}

// A type code is read as 16 bits, but only 0-255 have table entries.
TEST_F(ConfigurationTest, TypeCodeBeyondTheTablesSupportsNothing) {
  ASSERT_EQ(Configure("1 \\T=190 \\B=300 \\V=5\r\n"), 0);
  EXPECT_EQ(FindDevice(1)->TypeCode, 0x190);
  Integer buffer[1] = {};
  std::uint16_t count = 50000;
  EXPECT_EQ(daq::AIN(buffer, 1, 0, 0, 0, 1), daq::StatusTriggerMode);
  EXPECT_EQ(daq::COT(count, 0, 0, 1), daq::StatusNotSupported);
  EXPECT_TRUE(bus.Log().empty());
}

}  // namespace
}  // namespace daq_test
