#include "reports/raw_data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

class RawDataFilesTest : public ReportsTest {
 protected:
  RawDataFilesTest() {
    OverplotCount = 0;
    OverplotLength = 0;
    OverplotCounts.fill(0);
  }

  // A raw data file whose points all hold `count`.
  static std::string RunFile(Integer points, Integer count) {
    std::string text = FreeFormat(points) + "\r\nAB\r\n1\r\nS\r\n";
    for (int i = 0; i < points; ++i) text += FreeFormat(count) + "\r\n";
    return text;
  }

  // The ring file the overplot read, told by the counts it holds.
  static int FileRead() { return OverplotLength > 0 ? OverplotCounts[1] : 0; }
};

TEST_F(RawDataFilesTest, SaveWritesTheRunAfterItsCountAndIdentifiers) {
  UseKnownSample();
  LoadRun(std::vector<Integer>{120, -5, 0});
  WriteRawData();
  EXPECT_EQ(FileText("RawDat1.dat"),
            " 3 \r\nAB\r\n123\r\nCORE 7 12-14CM\r\n 120 \r\n-5 \r\n 0 \r\n");
  EXPECT_EQ(FileText("RawIndex.dat"), " 1 \r\n");
}

TEST_F(RawDataFilesTest, RunOf1500PointsGives1504Lines) {
  UseKnownSample();
  LoadRun(std::vector<Integer>(1500, 2100));
  WriteRawData();
  const std::string text = FileText("RawDat1.dat");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1504);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), " 1500 ");
}

TEST_F(RawDataFilesTest, SaveTakesTheFileAfterTheOneWrittenLast) {
  struct Case {
    std::optional<std::string> index;  // nothing: no "RawIndex.dat"
    const char* written;
    const char* new_index;
  };
  const Case cases[] = {
      {" 3 \r\n", "RawDat1.dat", " 1 \r\n"},
      {" 0 \r\n", "RawDat1.dat", " 1 \r\n"},
      {" 1 \r\n", "RawDat2.dat", " 2 \r\n"},
      {" 2 \r\n", "RawDat3.dat", " 3 \r\n"},
      {std::nullopt, "RawDat1.dat", " 1 \r\n"},  // the ring starts at file 1
      // Not a file number of the ring: the ring starts again at file 1.
      {"abc\r\n", "RawDat1.dat", " 1 \r\n"},
      {"-1 \r\n", "RawDat1.dat", " 1 \r\n"},
      {" 7 \r\n", "RawDat1.dat", " 1 \r\n"},
  };
  UseKnownSample();
  LoadRun(std::vector<Integer>{100, 101});
  for (const auto& c : cases) {
    for (const char* name : {"RawIndex.dat", "RawDat1.dat", "RawDat2.dat", "RawDat3.dat"})
      std::filesystem::remove(host_.folder() / name);
    if (c.index) host_.WriteFile("RawIndex.dat", *c.index);
    WriteRawData();
    EXPECT_EQ(FileText("RawIndex.dat"), c.new_index) << c.written;
    for (const char* name : {"RawDat1.dat", "RawDat2.dat", "RawDat3.dat"})
      EXPECT_EQ(FileExists(name), std::string(name) == c.written) << name;
  }
}

TEST_F(RawDataFilesTest, OverplotsGoBackThroughTheRingFromTheFileBeforeTheLast) {
  struct Case {
    const char* index;
    std::vector<int> order;
  };
  const Case cases[] = {
      {" 2 \r\n", {1, 3, 2}},
      {" 1 \r\n", {3, 2, 1}},
      {" 3 \r\n", {2, 1, 3}},
  };
  for (Integer file = 1; file <= 3; ++file)
    host_.WriteFile(RawDataFileName(file), RunFile(5, file));
  for (const auto& c : cases) {
    host_.WriteFile("RawIndex.dat", c.index);
    OverplotCount = 0;  // the plot was drawn
    std::vector<int> order;
    for (int overplot = 0; overplot < 3; ++overplot) {
      EXPECT_TRUE(ReadRawData());
      order.push_back(FileRead());
    }
    EXPECT_EQ(order, c.order) << c.index;
    EXPECT_EQ(OverplotLength, 5);

    // The ring holds three runs; a fourth overplot shows none of them again.
    EXPECT_FALSE(ReadRawData());
    EXPECT_EQ(OverplotLength, 0);
    EXPECT_EQ(OverplotCount, 4);
  }
}

TEST_F(RawDataFilesTest, ThirdOverplotOfASavedRunIsTheRunItself) {
  UseKnownSample();
  for (Integer run = 1; run <= 4; ++run) {
    LoadRun(std::vector<Integer>(static_cast<std::size_t>(1000 + run), run));
    WriteRawData();
  }
  // Four saves: file 1 holds run 4, file 3 run 3, file 2 run 2.
  std::vector<int> shown;
  for (int overplot = 0; overplot < 3; ++overplot) {
    ASSERT_TRUE(ReadRawData());
    shown.push_back(FileRead());
    EXPECT_EQ(OverplotLength, 1000 + FileRead());
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 4}));
  EXPECT_EQ(OverplotCounts[1004], 4);
}

// A run that cannot be shown is refused and the program goes on: nothing is
// read into OverplotCounts, and the plot draws no points.
TEST_F(RawDataFilesTest, OverplotRefusesMissingAndDamagedFiles) {
  struct Case {
    const char* what;
    std::optional<std::string> index;
    std::optional<std::string> file;  // "RawDat3.dat", the first overplot's file from index 1
    const char* fault;                // what the operator is told
  };
  const std::string run = RunFile(3, 50);
  const Case cases[] = {
      {"no RawIndex.dat", std::nullopt, run, "RawIndex.dat: no ring number in it"},
      {"RawIndex.dat holding 0", " 0 \r\n", run, "no earlier run is saved yet"},
      {"RawIndex.dat holding 4", " 4 \r\n", run, "RawIndex.dat: no ring number in it"},
      {"a ring file not written yet", " 1 \r\n", std::nullopt, "no earlier run is saved yet"},
      {"an empty file", " 1 \r\n", "", "RawDat3.dat: the file is empty"},
      {"a point count that is no number", " 1 \r\n", "abc\r\nAB\r\n1\r\nS\r\n",
       "RawDat3.dat: line 1: the point count is not a number"},
      {"a point count past the run arrays", " 1 \r\n", RunFile(4851, 50),
       "RawDat3.dat: line 1: the point count is outside 0 to 4850"},
      {"a negative point count", " 1 \r\n", "-1 \r\nAB\r\n1\r\nS\r\n",
       "RawDat3.dat: line 1: the point count is outside 0 to 4850"},
      {"a file that ends early", " 1 \r\n", " 3 \r\nAB\r\n1\r\nS\r\n 1 \r\n 2 \r\n",
       "RawDat3.dat: the file ends at line 6, before the 3 counts that line 1 announces"},
      {"a count past 16 bits", " 1 \r\n", " 1 \r\nAB\r\n1\r\nS\r\n 40000 \r\n",
       "RawDat3.dat: line 5: the count is outside -32768 to 32767"},
      {"a count that is no number", " 1 \r\n", " 2 \r\nAB\r\n1\r\nS\r\n 1 \r\nx\r\n",
       "RawDat3.dat: line 6: the count is not a number"},
  };
  for (const auto& c : cases) {
    for (const char* name : {"RawIndex.dat", "RawDat3.dat"})
      std::filesystem::remove(host_.folder() / name);
    if (c.index) host_.WriteFile("RawIndex.dat", *c.index);
    if (c.file) host_.WriteFile("RawDat3.dat", *c.file);
    OverplotCount = 0;
    OverplotLength = 7;
    OverplotCounts.fill(9);

    std::string fault;
    EXPECT_FALSE(ReadRawData(&fault)) << c.what;
    EXPECT_EQ(fault, c.fault) << c.what;
    EXPECT_EQ(OverplotCount, 1) << c.what;
    EXPECT_EQ(OverplotLength, 0) << c.what;
    EXPECT_EQ(std::count(OverplotCounts.begin(), OverplotCounts.end(), 9), RunEntries) << c.what;
  }
}

// Past the runs the ring holds, the operator is told how many there are.
TEST_F(RawDataFilesTest, OverplotPastTheSavedRunsSaysHowManyThereAre) {
  host_.WriteFile("RawIndex.dat", " 2 \r\n");
  host_.WriteFile("RawDat1.dat", RunFile(3, 50));
  OverplotCount = 0;
  std::string fault;
  EXPECT_TRUE(ReadRawData(&fault));
  EXPECT_FALSE(ReadRawData(&fault));
  EXPECT_EQ(fault, "only 1 earlier run is saved");
}

// An emptied, garbled or missing RawIndex.dat must not send the save over
// the newest run: the slot after the most recently changed ring file is taken.
TEST_F(RawDataFilesTest, DamagedIndexTakesTheSlotAfterTheNewestRingFile) {
  struct Case {
    const char* what;
    std::optional<std::string> index;
    bool ring_files;  // RawDat1 to RawDat3 exist, RawDat2 the newest
    const char* written;
    bool damaged;
  };
  const Case cases[] = {
      {"an emptied index", "", true, "RawDat3.dat", true},
      {"garbage", "\x01\x02zz", true, "RawDat3.dat", true},
      {"a missing index", std::nullopt, true, "RawDat3.dat", true},
      {"a fresh folder", std::nullopt, false, "RawDat1.dat", false},
      {"an emptied index, no ring file", "", false, "RawDat1.dat", true},
  };
  UseKnownSample();
  LoadRun(std::vector<Integer>{1, 2, 3});
  for (const auto& c : cases) {
    for (const char* name : {"RawIndex.dat", "RawDat1.dat", "RawDat2.dat", "RawDat3.dat"})
      std::filesystem::remove(host_.folder() / name);
    if (c.ring_files) {
      const auto now = std::filesystem::file_time_type::clock::now();
      int hours_ago = 3;
      for (Integer file : {1, 3, 2}) {
        host_.WriteFile(RawDataFileName(file), RunFile(2, file));
        std::filesystem::last_write_time(host_.folder() / RawDataFileName(file),
                                         now - std::chrono::hours(hours_ago--));
      }
    }
    if (c.index) host_.WriteFile("RawIndex.dat", *c.index);
    EXPECT_EQ(NextRawSlot().IndexDamaged, c.damaged) << c.what;
    EXPECT_EQ(WriteRawData(), c.written) << c.what;
    EXPECT_EQ(FileText(c.written).substr(0, 4), " 3 \r") << c.what;
    if (c.ring_files) {
      EXPECT_EQ(FileText("RawDat2.dat"), RunFile(2, 2)) << c.what;
    }
  }
}

// A save that failed after the ring took the run finds it there when retried.
TEST_F(RawDataFilesTest, RetriedSaveDoesNotPushAnotherRunOut) {
  UseKnownSample();
  LoadRun(std::vector<Integer>{1, 2, 3});
  EXPECT_EQ(WriteRawData(), "RawDat1.dat");
  EXPECT_EQ(WriteRawData(), "RawDat1.dat");
  EXPECT_EQ(FileText("RawIndex.dat"), " 1 \r\n");
  LoadRun(std::vector<Integer>{1, 2, 4});
  EXPECT_EQ(WriteRawData(), "RawDat2.dat");
}

// The program reads as many counts as the first line announces.
TEST_F(RawDataFilesTest, OverplotReadsTheCountsTheFirstLineAnnounces) {
  host_.WriteFile("RawIndex.dat", " 1 \r\n");
  host_.WriteFile("RawDat3.dat", " 2 \r\nAB\r\n1\r\nS\r\n 7 \r\n 8 \r\n 9 \r\n");
  ASSERT_TRUE(ReadRawData());
  EXPECT_EQ(OverplotLength, 2);
  EXPECT_EQ(OverplotCounts[2], 8);
}

}  // namespace
}  // namespace gdl::testing
