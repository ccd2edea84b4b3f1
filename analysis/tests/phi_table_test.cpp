#include "analysis/phi_table.h"

#include <fstream>
#include <sstream>

#include "analysis/phi_distribution.h"
#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

// Whole-phi classes of 10, 20, 30, 20, 10 and 9.9 percent, split over
// their half-phi classes.
class PhiTableTest : public AnalysisTest {
 protected:
  PhiTableTest() {
    BoundaryCounts = {0, 3000, 2700, 2520, 2310, 2100, 1800, 1500, 1320, 1200, 1050, 900, 830};
    HalfPhiPercent = {0, 0, 10.0f, 8.25f, 11.75f, 14.5f, 15.5f, 12.125f, 7.875f, 4, 6, 4.5f, 5.4f};
  }

  // Whole-phi values given through the even half-phi entries.
  static void UseWholePhi(const std::array<Single, 6>& whole) {
    HalfPhiPercent.fill(0);
    for (int j = 1; j <= PhiClasses; ++j) HalfPhiPercent[2 * j] = whole[j - 1];
  }

  std::string PhiDummy() const {
    std::ifstream in(folder_.path() / "PHIDUMMY", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

const std::vector<std::string> kRows = {
    "-1.5        3000       0.000%", "-1.0        2700      10.000%      10.0%",
    "-0.5        2520       8.250%", "+0.0        2310      11.750%      20.0%",
    "+0.5        2100      14.500%", "+1.0        1800      15.500%      30.0%",
    "+1.5        1500      12.125%", "+2.0        1320       7.875%      20.0%",
    "+2.5        1200       4.000%", "+3.0        1050       6.000%      10.0%",
    "+3.5         900       4.500%", "+4.0         830       5.400%      10.0%",
};
const char kHeader[] = "PHI          VALUE    PERCENTAGE";
const char kTotals999[] = "Total percentage =  99.9    Remainder percentage =  9.999847E-02 ";

TEST_F(PhiTableTest, PrinterTableWithTheRemainderGivenToTheFourPhiClass) {
  PrintPhiTable();

  std::string expected = std::string("\r\n") + kHeader + "\r\n\r\n";
  for (const auto& row : kRows) expected += row + "\r\n";
  expected += std::string("\r\n") + kTotals999 + "\r\n";
  expected += "New 0 Phi =  30 % Changed 4  Phi from 9.9 % to  10  %\r\n";
  EXPECT_EQ(printer_.Bytes(), expected);
  EXPECT_EQ(PhiPercent[6], 10.0f);
  EXPECT_EQ(ChangedClass, 6);
  EXPECT_EQ(ChangedFrom, 9.9f);
  EXPECT_EQ(PhiPercent[2], 30.0f);  // the merged "New 0 Phi"
}

TEST_F(PhiTableTest, WindowTableGoesThroughPhiDummyIntoPhiLines) {
  std::ofstream(folder_.path() / "PHIDUMMY") << "an older table that is longer than the new one\r\n"
                                             << std::string(2000, 'x');

  ShowPhiTable();

  std::vector<std::string> expected = {kHeader, ""};
  expected.insert(expected.end(), kRows.begin(), kRows.end());
  expected.push_back("");
  expected.push_back(kTotals999);
  expected.push_back("New 0 Phi =  30 % Chngd 4  Phi from 9.9 % to 10 %");
  ASSERT_EQ(expected.size(), 17u);
  std::string file;
  for (std::size_t i = 0; i < expected.size(); ++i) file += (i ? "\r\n" : "") + expected[i];
  EXPECT_EQ(PhiDummy(), file);  // the last line has no line end
  EXPECT_EQ(PhiLines.Lines, expected);
}

TEST_F(PhiTableTest, EachTableStartsAfreshFromTheHalfPhiValues) {
  ShowPhiTable();
  ShowPhiTable();
  PrintPhiTable();

  EXPECT_EQ(PhiLines(17), "New 0 Phi =  30 % Chngd 4  Phi from 9.9 % to 10 %");
  EXPECT_NE(printer_.Bytes().find("\r\nNew 0 Phi =  30 % Changed 4"), std::string::npos);
  EXPECT_EQ(PhiPercent[2], 30.0f);
}

struct ClosingCase {
  const char* name;
  std::array<Single, 6> whole;
  std::string totals;
  std::string printer_last_line;
  std::string window_last_line;
  Single phi_total;
  Integer changed_class;
  Single changed_from;
  std::array<Single, 6> rows;  // PhiPercent as the rows show it
};

TEST_F(PhiTableTest, ClosingAdjustmentAndItsNote) {
  const std::vector<ClosingCase> cases = {
      {"a sum of 100.1 reduces the first of the largest classes",
       {20, 30, 30, 10, 10, 0.1f},
       "Total percentage =  100.1    Remainder percentage = -9.999847E-02 ",
       // The note's last number is class 0 after "New 0 Phi" took in class -1.
       "New 0 Phi =  49.9 % Changed 0  Phi from 30 % to  49.9  %",
       "New 0 Phi =  49.9 % Chngd 0  Phi from 30 % to 49.9 %",
       100.1f,
       2,
       30,
       {20, 29.9f, 30, 10, 10, 0.1f}},
      {"a sum within 0.001 of 100 is exactly 100, with no note",
       {16.7f, 16.7f, 16.7f, 16.7f, 16.6f, 16.6f},
       "Total percentage =  100    Remainder percentage =  0 ",
       "New 0 Phi =  33.4 %",
       "New 0 Phi =  33.4 %",
       100,
       1,
       16.7f,
       {16.7f, 16.7f, 16.7f, 16.7f, 16.6f, 16.6f}},
      {"no class above 0 gives everything to the 4 phi class",
       {0, 0, 0, 0, 0, 0},
       "Total percentage =  0    Remainder percentage =  100 ",
       "New 0 Phi =  0 % Changed 4  Phi from 0 % to  100  %",
       "New 0 Phi =  0 % Chngd 4  Phi from 0 % to 100 %",
       0,
       6,
       0,
       {0, 0, 0, 0, 0, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseWholePhi(c.whole);
    printer_.Clear();

    PrintPhiTable();
    EXPECT_EQ(PhiTotal, c.phi_total);
    EXPECT_EQ(ChangedClass, c.changed_class);
    EXPECT_EQ(ChangedFrom, c.changed_from);
    ShowPhiTable();

    const std::string tail = "\r\n" + c.totals + "\r\n" + c.printer_last_line + "\r\n";
    ASSERT_GE(printer_.Bytes().size(), tail.size());
    EXPECT_EQ(printer_.Bytes().substr(printer_.Bytes().size() - tail.size()), tail);
    EXPECT_EQ(PhiLines(16), c.totals);
    EXPECT_EQ(PhiLines(17), c.window_last_line);
    for (int j = 1; j <= PhiClasses; ++j) {
      const std::string& row = PhiLines(2 + 2 * j);
      EXPECT_EQ(row.substr(29), PictureFormat("########.#_%", {c.rows[j - 1]})) << "class " << j;
    }
  }
}

}  // namespace
}  // namespace gdl::testing
