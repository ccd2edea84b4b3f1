#include "shared_data/program_data.h"

#include <gtest/gtest.h>

#include "platform/testing/test_host.h"

namespace gdl {
namespace {

TEST(RunConstants, TheStepHeldAsASingleGivesOneLessPoint) {
  EXPECT_EQ(ComputeMinPoints(0.05f), 1014);
  EXPECT_EQ(ComputeMaxPoints(0.05f), 3614);
  EXPECT_EQ(ComputeScrollStep(ComputeMaxPoints(0.05f)), 361);
  EXPECT_FLOAT_EQ(VoltsPerCount, 0.00030517578125f);
}

TEST(DateStamp, FieldsComeFromTheTimeAndTheDate) {
  platform::testing::TestHost test;
  TakeDateStamp();
  EXPECT_EQ(DateStamp.TimeText, "10:20:30");
  EXPECT_EQ(DateStamp.DateText, "03-15-2000");
  EXPECT_EQ(DateStamp.HourText, "10");
  EXPECT_EQ(DateStamp.MinuteText, "20");
  EXPECT_EQ(DateStamp.SecondText, "30");
  EXPECT_EQ(DateStamp.MonthNumber, 3);
  EXPECT_EQ(MonthNames[DateStamp.MonthNumber], "March");
  EXPECT_EQ(DateStamp.DayText, "15");
  EXPECT_EQ(DateStamp.YearText, "2000");
}

TEST(PauseOneSecond, EndsAfterAboutASecondAlsoAcrossMidnight) {
  for (const platform::CivilTime start : {platform::CivilTime{2000, 3, 15, 10, 0, 0},
                                          platform::CivilTime{1999, 12, 31, 23, 59, 59}}) {
    platform::testing::TestHost test("", start);
    const auto before = test.host().machine().Now();
    PauseOneSecond();
    // Readings come in clock ticks, so the wait is 18 or 19 ticks long.
    const double waited = sim::ToSeconds(test.host().machine().Now() - before);
    EXPECT_GT(waited, 0.98);
    EXPECT_LT(waited, 1.1);
  }
}

}  // namespace
}  // namespace gdl
