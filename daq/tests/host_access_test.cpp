/*
 * Checks word accesses to a module that is reached through a host board: the order of the bus
 * accesses, the error taken from the host's status, and the interrupt flag on return. SetUp
 * configures host 1 and module 2, and the tests either call the access functions on the module
 * directly or go through AINI.
 */
#include <gtest/gtest.h>

#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/host_access.h"
#include "daq/tests/driver_fixture.h"
#include "daq/tests/expected_sequences.h"

namespace daq_test {
namespace {

// Host F0 at 0x300 (window 0x308) and a module at 0x3A0 in slot 0x98.
class HostAccessTest : public DriverTest {
 protected:
  static constexpr HostWindow Host{0x300, 0x308, 0x98};
  void SetUp() override {
    ASSERT_EQ(Configure("1 \\T=F0 \\B=300\r\n2 \\T=10 \\B=3A0 \\H=1\r\n"), 0);
    module = daq::FindDevice(2);
  }
  const daq::DeviceEntry* module = nullptr;
};

TEST_F(HostAccessTest, ErrorBitInEitherStatusFailsTheAccess) {
  struct Case {
    std::uint8_t first_status, second_status;
    Integer result;
  };
  // 0xEF sets every bit except bit 4 and passes, while 0x10 fails in either position. The expected
  // log is the same in all three cases: an error in the first status does not cut the access
  // short.
  for (const auto& c : {Case{0x00, 0xEF, 0}, Case{0x10, 0x00, -2}, Case{0x00, 0x10, -2}}) {
    bus.ClearLog();
    bus.Script(Host.host, {c.first_status, c.second_status});
    EXPECT_EQ(daq::HostWriteWord(*module, 4, 0xABCD), c.result);
    EXPECT_EQ(bus.Log(), Host.Write(4, 0xABCD));
    bus.ClearLog();
    bus.Script(Host.host, {c.first_status, c.second_status});
    bus.Script(Host.window + 5, {0x12});
    bus.Script(Host.window + 4, {0x34});
    std::uint16_t word = 0;
    EXPECT_EQ(daq::HostReadWord(*module, 4, word), c.result);
    EXPECT_EQ(word, 0x1234);  // given also when the access failed
    EXPECT_EQ(bus.Log(), Host.Read(4));
  }
}

TEST_F(HostAccessTest, AccessFromAServiceRoutineKeepsInterruptsOff) {
  bus.SetInterruptFlag(false);
  EXPECT_EQ(daq::HostWriteWord(*module, 0, 1), 0);
  EXPECT_FALSE(bus.InterruptsEnabled());
  // With the flag cleared on entry the sequence ends at the last status read, without the closing
  // Sti.
  EXPECT_EQ(bus.Log().back(), In(Host.host));
}

TEST_F(HostAccessTest, FailedModuleStartLeavesTheRunForIokil) {
  Integer buffer[2] = {};
  Integer completion = 0;
  // Device 3 names host 1, which comes from the configuration SetUp loaded.
  ASSERT_EQ(Configure("3 \\T=01 \\B=3A0 \\H=1 \\V=4\r\n"), 0);
  bus.Script(Host.host, {0x10});
  EXPECT_EQ(daq::AINI(buffer, 2, 0, 0, 0, 3, completion), daq::StatusHostError);
  // The failed start still occupies the device until IOKIL removes it.
  EXPECT_EQ(daq::AINI(buffer, 2, 0, 0, 0, 3, completion), daq::StatusRequestInProgress);
  EXPECT_EQ(daq::IOKIL(3), 0);
  EXPECT_TRUE(daq::Driver().ActiveList.empty());
}

}  // namespace
}  // namespace daq_test
