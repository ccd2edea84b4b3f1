#include "shared_data/program_data.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/program_exit.h"
#include "platform/services.h"

namespace gdl {

SampleInformation SampleInfo;
DateStampRecord DateStamp;
const std::array<std::string, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
RunArray RunCounts{};
Integer LastPoint = 0;
RunArray OverplotCounts{};

Single TimeStep = 0.05f;
Integer MinPoints = 0;
Integer MaxPoints = 0;
Integer ScrollStep = 0;

const std::array<Single, ClassCount + 1> ClassTimes = {0,     4.2f, 5.1f, 6.0f, 7.1f, 9,   11.3f,
                                                       14.5f, 21,   31,   50,   94,   160, 2000};
std::array<Single, ClassCount + 1> ClassBoundary{};

Integer DataSaved = 0;

WindowRecord ErrorWindow;
WindowRecord PhiWindow;
WindowRecord MenuWindow;
WindowRecord PlotWindow;
WindowRecord InfoWindow;
LineArray ErrorLines(5);
LineArray PhiLines(17);
LineArray MenuLines(11);
LineArray PlotLines(20);
LineArray InfoLines(5);
std::string ErrorTitle;
std::string PhiTitle;
std::string PhiFooter;
std::string MenuTitle;
std::string MenuFooter;
std::string PlotTitle;
std::string PlotFooter;
std::string InfoTitle;
const std::string LeftRightKeys = "\x1b \x1a ";

void TakeDateStamp() {
  auto& clock = platform::Time();
  DateStamp.TimeText = clock.TimeText();
  DateStamp.DateText = clock.DateText();
  const std::string& time = DateStamp.TimeText;
  const std::string& date = DateStamp.DateText;
  DateStamp.HourText = time.substr(0, 2);
  DateStamp.MinuteText = time.substr(3, 2);
  DateStamp.SecondText = time.substr(time.size() - 2);
  DateStamp.MonthNumber = RoundToInteger(NumericValue(date.substr(0, 2)));
  DateStamp.DayText = date.substr(3, 2);
  DateStamp.YearText = date.substr(date.size() - 4);
}

void PauseOneSecond() {
  auto& clock = platform::Time();
  constexpr Extended kDay = 86400;
  const Extended start = clock.SecondsSinceMidnight();
  for (;;) {
    Extended now = clock.SecondsSinceMidnight();
    // The clock restarts at midnight; a reading below the start is the next day.
    if (now < start) now += kDay;
    if (now > start + 1.0L) return;
  }
}

void ShortPause() {
  platform::Time().Delay(0.002);
}

void EndProgram() {
  throw platform::ProgramExit{platform::kExitNormal, ""};
}

Integer ComputeMinPoints(Single time_step) {
  return static_cast<Integer>(IntegerPart(50.0L / static_cast<Extended>(time_step) + 15));
}

Integer ComputeMaxPoints(Single time_step) {
  return static_cast<Integer>(IntegerPart(180.0L / static_cast<Extended>(time_step) + 15));
}

Integer ComputeScrollStep(Integer max_points) {
  return RoundToInteger(static_cast<Extended>(max_points) / 10);
}

}  // namespace gdl
