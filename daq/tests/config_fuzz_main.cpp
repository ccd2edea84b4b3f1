// Runs the configuration fuzz target without libFuzzer: on the files named on
// the command line, or else on a fixed, seeded set of configuration files
// built from the keys and line rules and then mutated byte by byte.
#include <cstdio>

#include "daq/tests/config_fuzz_target.h"
#include "daq/tests/configuration_generator.h"
#include "tests/seeded_fuzz_driver.h"

namespace {

constexpr unsigned Seed = 20240611;
constexpr int GeneratedFiles = 3000;

}  // namespace

int main(int argc, char** argv) {
  daq_test::ConfigurationGenerator generator(Seed);
  const int status = gdl::testing::RunSeededFuzz(argc, argv, LLVMFuzzerTestOneInput, GeneratedFiles,
                                                 [&] { return generator.File(); });
  if (argc <= 1) std::printf("%d configuration files, no finding\n", GeneratedFiles);
  return status;
}
