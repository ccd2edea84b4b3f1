// The CRC-32 of zlib and PNG (reflected, polynomial 0xEDB88320), which each
// run record keeps of its raw-data file's bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace gdl {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace gdl
