// The fuzz target of the sim's text inputs: a REZA.DAT text and a scenario
// text, the machine built from them, and port traffic on the boards.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim::testing {

// Input: REZA.DAT text, a zero byte, scenario text, a zero byte, then bytes
// that drive port accesses.
void RunTextFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace sim::testing
