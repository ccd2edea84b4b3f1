#include <cstddef>
#include <cstdint>

#include "sim/tests/text_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sim::testing::RunTextFuzzInput(data, size);
  return 0;
}
