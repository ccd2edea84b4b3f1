/*
 * Feeds ParseRawData byte strings held in the test and checks the RawRun it returns or the
 * RawDataError it throws. The layout under test is a point count, a line of laboratory letters, a
 * line of digits, a sample identifier, then one count per line. A well-formed file and a rounding
 * case come first; a table of damaged inputs then pins the exact text of each error.
 */
#include "reports/raw_data_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gdl {
namespace {

TEST(RawDataReaderTest, ReadsTheRingsFileLayout) {
  // Blanks around numbers are tolerated, while the comma in the identifier must survive: the
  // fourth line is taken whole, not split into fields.
  const RawRun run = ParseRawData(" 3 \r\nAB\r\n123\r\nCORE 7, TOP\r\n 100 \r\n-5 \r\n 4000 \r\n");
  EXPECT_EQ(run.LabLetters, "AB");
  EXPECT_EQ(run.LabDigits, "123");
  EXPECT_EQ(run.SampleId, "CORE 7, TOP");
  EXPECT_EQ(run.Counts, (std::vector<Integer>{100, -5, 4000}));
}

TEST(RawDataReaderTest, NumbersAreRoundedAsTheProgramReadsThem) {
  // Both halves go to the even neighbour: 2.5 announces 2 points and 12.5 is stored as 12.
  // Rounding up would announce 3 points and make this file one count short.
  const RawRun run = ParseRawData(
      "2.5\nAB\n1\nS\n 12.5 \n-32768\r\n\r\n");  // bare LF lines, a trailing blank line
  EXPECT_EQ(run.Counts, (std::vector<Integer>{12, -32768}));
  EXPECT_TRUE(ParseRawData(" 0 \r\nAB\r\n1\r\nS\r\n").Counts.empty());
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  std::string message;
};

TEST(RawDataReaderTest, DamagedFilesAreRefusedWithTheLine) {
  const std::vector<DamagedCase> cases = {
      {"empty", "", "the file is empty"},
      {"count above 4850", " 4851 \r\nAB\r\n1\r\nS\r\n",
       "line 1: the point count is outside 0 to 4850"},
      {"negative count", "-1 \r\nAB\r\n1\r\nS\r\n", "line 1: the point count is outside 0 to 4850"},
      {"huge count", " 1E+30 \r\nAB\r\n1\r\nS\r\n", "line 1: the point count is outside 0 to 4850"},
      {"text for the count", "AB\r\n1\r\nS\r\n", "line 1: the point count is not a number"},
      {"header cut short", " 2 \r\nAB\r\n",
       "the file ends before the lab number and sample identifier"},
      {"fewer counts than announced", " 3 \r\nAB\r\n1\r\nS\r\n 1 \r\n 2 \r\n",
       "the file ends at line 6, before the 3 counts that line 1 announces"},
      {"more counts than announced", " 1 \r\nAB\r\n1\r\nS\r\n 1 \r\n 2 \r\n",
       "line 6: more count lines than the 1 that line 1 announces"},
      {"text for a count", " 2 \r\nAB\r\n1\r\nS\r\n 1 \r\n12abc\r\n",
       "line 6: the count is not a number"},
      {"two numbers on a count line", " 1 \r\nAB\r\n1\r\nS\r\n 1 2 \r\n",
       "line 5: the count is not a number"},
      {"count beyond 16 bits", " 1 \r\nAB\r\n1\r\nS\r\n 40000 \r\n",
       "line 5: the count is outside -32768 to 32767"},
      {"not a decimal number", " 1 \r\nAB\r\n1\r\nS\r\ninf\r\n",
       "line 5: the count is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The call has to throw; coming back from it is the failure.
      ParseRawData(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const RawDataError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace gdl
