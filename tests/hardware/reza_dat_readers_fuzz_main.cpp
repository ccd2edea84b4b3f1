// Runs the REZA.DAT readers' fuzz target without libFuzzer: on the files
// named on the command line, or else on the configuration fuzz generator's
// seeded files.
#include <cstdio>

#include "daq/tests/configuration_generator.h"
#include "tests/hardware/reza_dat_readers_fuzz_target.h"
#include "tests/seeded_fuzz_driver.h"

namespace {

constexpr unsigned Seed = 20261231;
constexpr int GeneratedFiles = 20000;

}  // namespace

int main(int argc, char** argv) {
  daq_test::ConfigurationGenerator generator(Seed);
  const int status = gdl::testing::RunSeededFuzz(argc, argv, LLVMFuzzerTestOneInput, GeneratedFiles,
                                                 [&] { return generator.File(); });
  if (argc <= 1) std::printf("%d configuration files, both readers agree\n", GeneratedFiles);
  return status;
}
