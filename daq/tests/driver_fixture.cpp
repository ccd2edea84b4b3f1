/*
 * Gives each test a folder of its own, installs the fake bus as both ports and interrupts, and
 * runs INIT on a configuration written into that folder.
 */
#include "daq/tests/driver_fixture.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <string>

#include "platform/services.h"

namespace daq_test {

namespace {

std::filesystem::path FreshFolder() {
  static std::atomic<int> serial = 0;
  auto folder = std::filesystem::temp_directory_path() /
                ("daq_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

DriverTest::DriverTest()
    : folder_(FreshFolder()), files_(std::make_unique<platform::Files>(folder_)) {
  platform::Services services;
  services.files = files_.get();
  services.ports = &bus;
  services.interrupts = &bus;
  platform::Install(services);
}

DriverTest::~DriverTest() {
  // ARESTORE may still access ports, so it has to run while the bus is installed. The bus is a
  // member and outlives this body.
  daq::ARESTORE();
  platform::Install({});
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void DriverTest::WriteConfiguration(std::string_view text) {
  std::ofstream out(folder_ / "REZA.DAT", std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Integer DriverTest::Configure(std::string_view text) {
  WriteConfiguration(text);
  const Integer status = daq::INIT("REZA.DAT");
  // This empties the log and the read counts only; scripted values that INIT did not consume stay
  // queued.
  bus.ClearLog();
  return status;
}

}  // namespace daq_test
