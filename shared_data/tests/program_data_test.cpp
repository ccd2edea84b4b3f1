/*
 * Checks the run constants, the date stamp, the one-second pause, the reset and the loading of
 * runs against fixed expected values. The items under test are globals that outlive each test, so
 * a test sets or resets whatever its checks depend on. Where the clock matters, a TestHost stands
 * in for the machine and supplies a known time.
 */
#include "shared_data/program_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/testing/test_host.h"

namespace gdl {
namespace {

// The single nearest 0.05 is about 0.0500000007, a little above it, and the expected counts hold
// for that value.
TEST(RunConstants, TheStepHeldAsASingleGivesOneLessPoint) {
  EXPECT_EQ(ComputeMinPoints(0.05f), 1014);
  EXPECT_EQ(ComputeMaxPoints(0.05f), 3614);
  EXPECT_EQ(ComputeScrollStep(ComputeMaxPoints(0.05f)), 361);
  EXPECT_FLOAT_EQ(VoltsPerCount, 0.00030517578125f);
}

TEST(DateStamp, FieldsComeFromTheTimeAndTheDate) {
  // The host must exist before the stamp is taken: its default clock supplies the time and date
  // expected below.
  platform::testing::TestHost test;
  TakeDateStamp();
  EXPECT_EQ(DateStamp.TimeText, "10:20:30");
  EXPECT_EQ(DateStamp.DateText, "03-15-2000");
  EXPECT_EQ(DateStamp.HourText, "10");
  EXPECT_EQ(DateStamp.MinuteText, "20");
  EXPECT_EQ(DateStamp.SecondText, "30");
  EXPECT_EQ(DateStamp.MonthNumber, 3);
  // The month number indexes the table directly, since entry 0 is unused.
  EXPECT_EQ(MonthNames[DateStamp.MonthNumber], "March");
  EXPECT_EQ(DateStamp.DayText, "15");
  EXPECT_EQ(DateStamp.YearText, "2000");
}

TEST(PauseOneSecond, EndsAfterAboutASecondAlsoAcrossMidnight) {
  // The second start is one second before midnight, so the time of day falls back to zero during
  // the wait.
  for (const platform::CivilTime start : {platform::CivilTime{2000, 3, 15, 10, 0, 0},
                                          platform::CivilTime{1999, 12, 31, 23, 59, 59}}) {
    platform::testing::TestHost test("", start);
    const auto before = test.host().machine().Now();
    PauseOneSecond();
    // Readings come in clock ticks, so the wait is 18 or 19 ticks long.
    const double waited = sim::ToSeconds(test.host().machine().Now() - before);
    // The lower bound is under a second because 18 ticks of about 0.0549 s make only 0.989 s.
    EXPECT_GT(waited, 0.98);
    EXPECT_LT(waited, 1.1);
  }
}

// What a session leaves behind in every kind of item, then the reset.
TEST(ResetProgramData, EveryItemIsBackAtItsStartingValue) {
  SampleInfo.SampleId = "CORE 7";
  SampleInfo.DelayFactor = 3;
  SampleInfo.GravelPercent[2] = 40;
  DateStamp.TimeText = "10:20:30";
  RunCounts.fill(EmptyMark);
  LastPoint = 1500;
  OverplotCounts[7] = 99;
  TimeStep = 0.1f;
  MaxPoints = 3614;
  ClassBoundary[1] = 4.7f;
  DataSaved = 1;
  PlotWindow.Row = 5;
  // A smaller array, so the reset has to restore the bound of 5 as well as the empty texts.
  ErrorLines = LineArray(2);
  ErrorLines(1) = "Incorrect information entered.";
  PlotTitle = " SAMPLE AB123 - CORE 7 ";

  ResetProgramData();

  EXPECT_EQ(SampleInfo.SampleId, "PLEASE ENTER");
  EXPECT_EQ(SampleInfo.LabLetters + SampleInfo.LabDigits, "PLEASE ENTER");
  EXPECT_EQ(SampleInfo.DelayFactor, 10);
  EXPECT_EQ(SampleInfo.GravelPercent[2], 0);
  EXPECT_EQ(DateStamp.TimeText, "");
  EXPECT_TRUE(std::all_of(RunCounts.begin(), RunCounts.end(), [](Integer c) { return c == 0; }));
  EXPECT_EQ(LastPoint, 0);
  EXPECT_EQ(OverplotCounts[7], 0);
  // This starting value is not zero, so clearing everything would not do.
  EXPECT_EQ(TimeStep, 0.05f);
  EXPECT_EQ(MaxPoints, 0);
  EXPECT_EQ(ClassBoundary[1], 0);
  EXPECT_EQ(DataSaved, 0);
  EXPECT_EQ(PlotWindow.Row, 0);
  ASSERT_EQ(ErrorLines.UpperBound(), 5);
  EXPECT_EQ(ErrorLines(1), "");
  EXPECT_EQ(PlotLines.UpperBound(), 20);
  EXPECT_EQ(PlotTitle, "");
}

TEST(LoadRun, PointsOneToNAndTheRestEmpty) {
  for (const std::size_t points : {std::size_t{0}, std::size_t{3}, std::size_t{4850}}) {
    SCOPED_TRACE(points);
    // A filler that is neither a count nor EmptyMark exposes any entry LoadRun leaves untouched.
    RunCounts.fill(7);
    std::vector<Integer> counts(points);
    for (std::size_t i = 0; i < points; ++i) counts[i] = static_cast<Integer>(100 + i);
    LoadRun(counts);
    EXPECT_EQ(LastPoint, static_cast<Integer>(points));
    EXPECT_EQ(RunCounts[0], EmptyMark);
    for (std::size_t i = 1; i < RunCounts.size(); ++i) {
      // Count i goes to entry i + 1: with 3 points, entries 1 to 3 hold 100, 101 and 102, and
      // entry 4 is EmptyMark.
      const Integer expected = i <= points ? static_cast<Integer>(99 + i) : EmptyMark;
      ASSERT_EQ(RunCounts[i], expected) << "entry " << i;
    }
  }
}

TEST(LoadRun, ASavedRunBringsItsLabNumberAndSampleId) {
  ResetProgramData();
  LoadRun(RawRun{"AB", "123", "CORE 7", {150, 3150, 3100}});
  EXPECT_EQ(SampleInfo.LabLetters + SampleInfo.LabDigits, "AB123");
  EXPECT_EQ(SampleInfo.SampleId, "CORE 7");
  EXPECT_EQ(LastPoint, 3);
  EXPECT_EQ(RunCounts[2], 3150);
}

// The run array ends at entry 4850: a longer run is refused whole.
TEST(LoadRun, ARunLongerThanTheArrayChangesNothing) {
  LoadRun(std::vector<Integer>{1, 2});
  EXPECT_THROW(LoadRun(std::vector<Integer>(4851, 5)), std::length_error);
  EXPECT_EQ(LastPoint, 2);
  // A partly copied run would have left a 5 here.
  EXPECT_EQ(RunCounts[3], EmptyMark);
}

}  // namespace
}  // namespace gdl
