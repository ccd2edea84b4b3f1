#include "daq/tests/config_fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/tests/fake_bus.h"
#include "platform/files.h"
#include "platform/services.h"

namespace {

class FuzzFolder {
 public:
  FuzzFolder()
      : path_(std::filesystem::temp_directory_path() / ("daq_fuzz_" + std::to_string(::getpid()))),
        files_((std::filesystem::create_directories(path_), path_)) {}
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  void Write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream out(path_ / "REZA.DAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::Files& Files() { return files_; }

 private:
  std::filesystem::path path_;
  platform::Files files_;
};

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "config fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  folder.Write(data, size);

  // Every status bit set: boards are ready at once, so resets never wait.
  daq_test::FakeBus bus;
  bus.SetUnmappedValue(0xFF);
  platform::Services services;
  services.files = &folder.Files();
  services.ports = &bus;
  services.interrupts = &bus;
  platform::Install(services);

  daq::INIT("REZA.DAT");
  for (int line = 0; line < 16; ++line) {
    bus.Steady(daq_test::FakeBus::MasterMask, 0);
    bus.Steady(daq_test::FakeBus::SlaveMask, 0);
    bus.RaiseLine(line);
  }
  for (const auto& device : std::list<daq::DeviceEntry>(daq::Driver().DeviceList)) {
    std::uint16_t count = 50000;
    daq::COT(count, static_cast<daq::Integer>(size % 4), device.DmaChannel, device.DeviceNumber);
  }
  daq::ARESTORE();

  Require(daq::Driver().DeviceList.empty() && daq::Driver().ActiveList.empty(),
          "ARESTORE left records behind");
  Require(daq::Driver().HandlersInstalled == 0, "ARESTORE left the handlers installed");
  Require(bus.InterruptsEnabled(), "interrupts left disabled");
  for (int vector = 0; vector < 256; ++vector) {
    const auto number = static_cast<std::uint8_t>(vector);
    Require(bus.GetVector(number) == bus.OriginalVector(number), "a vector was not given back");
  }
  platform::Install({});
  return 0;
}
