#include "reports/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace gdl {
namespace {

std::uint32_t ZlibCrc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                          reinterpret_cast<const Bytef*>(bytes.data()),
                                          static_cast<uInt>(bytes.size())));
}

TEST(Crc32, IsTheCheckValueOfTheStandardCrc) {
  EXPECT_EQ(Crc32(""), 0U);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926U);
}

// Every length around the eight-byte steps, from every start within a step,
// so the steps and the bytes left over are both held to zlib's answer.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndAlignment) {
  std::mt19937 random(1993);
  std::string bytes(4200, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  const std::string_view all = bytes;
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const auto piece = all.substr(start, length);
      EXPECT_EQ(Crc32(piece), ZlibCrc32(piece)) << start << "+" << length;
    }
  }
  EXPECT_EQ(Crc32(all), ZlibCrc32(all));
  EXPECT_EQ(Crc32(std::string(4096, '\xFF')), ZlibCrc32(std::string(4096, '\xFF')));
}

}  // namespace
}  // namespace gdl
