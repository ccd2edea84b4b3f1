#include "board_list/board_list.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace board_list {
namespace {

TEST(ReadNumberTest, ReadsDigitsOfEitherBaseAndWrapsIn16Bits) {
  struct Case {
    const char* text;
    unsigned base;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {"300", 16, 768}, {"90", 16, 144}, {"10", 10, 10},      {"10", 16, 16},
      {"1A", 10, 20},   {"ff", 16, 255}, {"FFFF", 16, 65535}, {"70000", 10, 4464},  // 70000 - 65536
      {"12 3", 10, 12}, {"", 10, 0},     {"=5", 10, 0},       {"-5", 10, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumber(c.text, c.base), c.expected) << c.text << " base " << c.base;
  }
}

}  // namespace
}  // namespace board_list
