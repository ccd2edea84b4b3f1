// The differential fuzz target of REZA.DAT: any bytes as the file, read by
// the driver into its device list and by the simulated PC into the boards it
// installs; the two must hold the same devices with the same numbers and keys.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
