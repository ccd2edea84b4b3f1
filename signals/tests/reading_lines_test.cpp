#include "signals/reading_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace signals {
namespace {

struct ReadingCase {
  const char* line;
  bool in_counts;
  std::optional<double> counts;
};

// CTest lists a case by its line rather than its bytes.
void PrintTo(const ReadingCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.line))
       << (c.in_counts ? " in counts" : " in volts");
}

class ParseReadingCase : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ParseReadingCase, GivesCountsAtUnityGainOrNothing) {
  const auto counts = ParseReading(GetParam().line, GetParam().in_counts);
  ASSERT_EQ(counts.has_value(), GetParam().counts.has_value()) << GetParam().line;
  if (counts) {
    EXPECT_DOUBLE_EQ(*counts, *GetParam().counts) << GetParam().line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseReadingCase,
    ::testing::Values(ReadingCase{"10", false, 32768}, ReadingCase{"-10", false, -32768},
                      ReadingCase{"0.5", false, 1638.4}, ReadingCase{" +2.5e-1 ", false, 819.2},
                      ReadingCase{"0.5 V", false, 1638.4}, ReadingCase{"0.5v", false, 1638.4},
                      ReadingCase{"12.5", false, 40960},  // beyond the range: the converter clips
                      ReadingCase{"2405", true, 2405}, ReadingCase{"-7\t", true, -7},
                      ReadingCase{"0.5", true, std::nullopt},
                      ReadingCase{"2405 V", true, std::nullopt},
                      ReadingCase{"volts", false, std::nullopt},
                      ReadingCase{"0.5 0.6", false, std::nullopt},
                      ReadingCase{"nan", false, std::nullopt}, ReadingCase{"", false, std::nullopt},
                      ReadingCase{"V", false, std::nullopt}));

class ReadingLinesTest : public ::testing::Test {
 protected:
  ReadingLines lines_{false, [this](double counts) { readings_.push_back(counts); },
                      [this](std::string_view line) { bad_.emplace_back(line); }};
  std::vector<double> readings_;
  std::vector<std::string> bad_;
};

TEST_F(ReadingLinesTest, LinesEndAtLineFeedCarriageReturnOrBothAndMayComeInPieces) {
  lines_.Feed("1\r\n2\n3\r");
  lines_.Feed("\n\n\r\n4");
  EXPECT_EQ(readings_.size(), 3u) << "the last line has not ended yet";
  lines_.Feed("\r\n");
  EXPECT_THAT(readings_,
              ::testing::Pointwise(::testing::DoubleNear(1e-9),
                                   std::vector<double>{3276.8, 6553.6, 9830.4, 13107.2}));
  EXPECT_TRUE(bad_.empty()) << "empty lines are no bad lines";
}

TEST_F(ReadingLinesTest, ABadLineIsDroppedWholeAndCounted) {
  lines_.Feed("1\r\nERR sensor\r\n" + std::string(100, '7') + "\r\n2\r\n");
  EXPECT_THAT(readings_, ::testing::Pointwise(::testing::DoubleNear(1e-9),
                                              std::vector<double>{3276.8, 6553.6}));
  ASSERT_EQ(bad_.size(), 2u);
  EXPECT_EQ(bad_[0], "ERR sensor");
  EXPECT_EQ(bad_[1].size(), ReadingLines::kLongestLine) << "an overlong line is cut, not kept";
}

}  // namespace
}  // namespace signals
