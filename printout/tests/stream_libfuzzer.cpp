#include <cstddef>
#include <cstdint>

#include "printout/tests/stream_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  printout::testing::RunStreamFuzzInput(data, size);
  return 0;
}
