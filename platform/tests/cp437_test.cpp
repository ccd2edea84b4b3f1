#include "platform/video/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace platform {
namespace {

// Texts leave the program as Unicode (exports, the database) and come back
// as the same bytes: every code from 128 up is a character of its own.
TEST(Cp437, EveryByteFrom128ComesBackAsItself) {
  for (int code = 128; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << code;
  }
  EXPECT_EQ(Cp437ToUtf8(std::uint8_t{0xFF}), "\u00A0") << "the no-break space";
  EXPECT_EQ(Utf8ToCp437("a\u00A0b c"),
            "a\xFF"
            "b c");
}

}  // namespace
}  // namespace platform
