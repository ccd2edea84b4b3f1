/*
 * The tests fill SampleInfo and the date stamp, print the sample report to the test host and
 * compare the captured text, either whole against a golden file or line by line. Line positions
 * depend on the gravel flag: without gravel the report has 10 lines, and with it 16, because a
 * heading and five class lines come between the sand weight and the time.
 */
#include "reports/sample_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

// Splits at each CR LF and expects nothing after the last one: "a\r\nb" yields "a", leaves from at
// 3 of 4 characters and fails the test.
std::vector<std::string> PrintedLines(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = printed.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(printed.substr(from, end - from));
  EXPECT_EQ(from, printed.size()) << "the report ends inside a line";
  return lines;
}

class SampleReportTest : public ReportsTest {};

TEST_F(SampleReportTest, KnownSampleWithGravelMatchesTheGoldenFile) {
  UseKnownSample();
  PrintSampleReport();

  const std::string golden = std::string(REPORTS_GOLDEN_DIR) + "/sample_report.txt";
  std::ifstream in(golden, std::ios::binary);
  std::ostringstream expected;
  expected << in.rdbuf();
  // A golden file that cannot be opened reads as empty, so this stops the test with its path
  // instead of reporting a difference.
  ASSERT_FALSE(expected.str().empty()) << golden;
  if (host_.printed() != expected.str()) {
    // The differing output is kept beside the golden file for comparison, in binary so that its CR
    // LF pairs stay as printed.
    std::ofstream(golden + ".actual", std::ios::binary) << host_.printed();
    ADD_FAILURE() << "the report differs from " << golden << "; see " << golden << ".actual";
  }
  EXPECT_EQ(PrintedLines(host_.printed()).size(), 16u);
}

TEST_F(SampleReportTest, WithoutGravelTheTimeLineFollowsTheSandWeight) {
  UseKnownSample();
  SampleInfo.HasGravel = 0;
  PrintSampleReport();

  const auto lines = PrintedLines(host_.printed());
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[7], "Sand weight:      .5 ");
  EXPECT_EQ(lines[8], "14:05:09 March 05, 2000");
  EXPECT_EQ(lines[9], "");
}

// Before the form has been filled: the defaults, empty texts leaving their
// labels alone with the blanks, and zero weights.
TEST_F(SampleReportTest, DefaultsAndEmptyTextsKeepTheirLabels) {
  // The stamp is given month first, so "12-31-1999" prints as December 31.
  SetStamp("09:00:00", "12-31-1999");
  PrintSampleReport();

  const std::vector<std::string> expected = {
      "Lab Number PLEASE ENTER",
      "Operator:    Requested by: ",
      "Cruise I.D.      ",
      "Project I.D.     ",
      "Sample I.D.      PLEASE ENTER",
      "Sample weight:    0 ",
      "Coarse weight:    0 ",
      "Sand weight:      0 ",
      "09:00:00 December 31, 1999",
      "",
  };
  EXPECT_EQ(PrintedLines(host_.printed()), expected);
}

TEST_F(SampleReportTest, GravelLinesCarryTheClassAndThePercentInFreeFormat) {
  struct Case {
    int k;
    Single percent;
    const char* line;
  };
  const Case cases[] = {
      {1, 12.5f, "-1  Phi % =  12.5 "}, {2, 0, "-2  Phi % =  0 "},
      {3, 0.5f, "-3  Phi % =  .5 "},    {4, 100, "-4  Phi % =  100 "},
      {5, -0.25f, "-5  Phi % = -.25 "},
  };
  UseKnownSample();
  // Index k stands for phi class -k, and its line is 8 + k, just after the heading at 8. The -.25
  // case shows the minus sign taking the place of the leading blank. The values need not sum to
  // 100 here, since printing does not check them.
  for (const auto& c : cases) SampleInfo.GravelPercent[static_cast<std::size_t>(c.k)] = c.percent;
  PrintSampleReport();

  const auto lines = PrintedLines(host_.printed());
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[8], "Gravel Fraction Percentages:");
  for (const auto& c : cases) EXPECT_EQ(lines[static_cast<std::size_t>(8 + c.k)], c.line);
}

}  // namespace
}  // namespace gdl::testing
