// A driver test: a fake bus and a temporary working folder installed as the
// platform, and the driver given back to its initial state afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "daq/daq_driver.h"
#include "daq/tests/fake_bus.h"
#include "platform/files.h"

namespace daq_test {

using daq::Integer;

// The base port the tests configure their boards at, and the program's
// mark of a run entry not yet filled.
inline constexpr std::uint16_t B = 0x300;
inline constexpr Integer EmptyMark = -32768;

class DriverTest : public ::testing::Test {
 protected:
  DriverTest();
  ~DriverTest() override;

  void WriteConfiguration(std::string_view text);
  // Writes the configuration, runs INIT and forgets the accesses it made.
  Integer Configure(std::string_view text);

  FakeBus bus;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::Files> files_;
};

}  // namespace daq_test
