// The fuzz target of the 9-pin interpreter and the printout cutting.
#pragma once

#include <cstddef>
#include <cstdint>

namespace printout::testing {

// Interprets the bytes under small bounds and aborts when a page, a dot, a
// character or the memory they take goes past them, or when cutting the
// bytes into printouts loses or adds any.
void RunStreamFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace printout::testing
