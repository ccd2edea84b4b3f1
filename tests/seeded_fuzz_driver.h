// A fuzz target's run without libFuzzer: on the files named on the command
// line, or else on a fixed number of inputs from a seeded generator, so that
// the run as a test sees the same inputs every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace gdl::testing {

// `target` takes bytes and their count, as a libFuzzer target does; `next`
// gives the following generated input. The exit status of main.
template <typename Target, typename Next>
int RunSeededFuzz(int argc, char** argv, Target target, int inputs, Next next) {
  const auto run = [&](const std::string& bytes) {
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  };
  if (argc > 1) {
    for (int file = 1; file < argc; ++file) {
      std::ifstream in(argv[file], std::ios::binary);
      run(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return 0;
  }
  for (int input = 0; input < inputs; ++input) run(next());
  return 0;
}

}  // namespace gdl::testing
