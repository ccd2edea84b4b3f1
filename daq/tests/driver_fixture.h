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
