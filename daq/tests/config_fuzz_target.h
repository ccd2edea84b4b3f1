// The configuration-file fuzz target: any bytes as the configuration file,
// through INIT, every hardware line and ARESTORE, on a fake bus.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
