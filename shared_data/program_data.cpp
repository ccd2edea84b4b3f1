/*
 * Holds the state the program's parts share, as globals: the sample, the date stamp, the run with
 * its limits, and the windows with their texts. LoadRun replaces the run, TakeDateStamp the stamp,
 * and ResetProgramData puts the variables back to their starting values. The Compute functions
 * only return their results; the scroll step is worked out from the maximum number of points, so
 * that comes first.
 */
#include "shared_data/program_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/program_exit.h"
#include "platform/services.h"

namespace gdl {

namespace {

// The starting values that are not 0 or empty, for the definitions and the reset alike.
constexpr Single StartingTimeStep = 0.05f;
constexpr int ErrorLineCount = 5;
constexpr int PhiLineCount = 17;
constexpr int MenuLineCount = 11;
constexpr int PlotLineCount = 20;
constexpr int InfoLineCount = 5;

}  // namespace

SampleInformation SampleInfo;
DateStampRecord DateStamp;
// The empty entry 0 lets a month number from 1 to 12 serve as the index: 3 gives "March".
const std::array<std::string, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
RunArray RunCounts{};
Integer LastPoint = 0;
RunArray OverplotCounts{};

Single TimeStep = StartingTimeStep;
Integer MinPoints = 0;
Integer MaxPoints = 0;
Integer ScrollStep = 0;

// Entry 0 is a filler; the classes count from 1, in rising order. ClassBoundary has the same
// indexes.
const std::array<Single, ClassCount + 1> ClassTimes = {0,     4.2f, 5.1f, 6.0f, 7.1f, 9,   11.3f,
                                                       14.5f, 21,   31,   50,   94,   160, 2000};
std::array<Single, ClassCount + 1> ClassBoundary{};

Integer DataSaved = 0;

WindowRecord ErrorWindow;
WindowRecord PhiWindow;
WindowRecord MenuWindow;
WindowRecord PlotWindow;
WindowRecord InfoWindow;
LineArray ErrorLines(ErrorLineCount);
LineArray PhiLines(PhiLineCount);
LineArray MenuLines(MenuLineCount);
LineArray PlotLines(PlotLineCount);
LineArray InfoLines(InfoLineCount);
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
  // The parts are cut at fixed places, so the clock's texts need two-digit fields: "03-15-2000"
  // gives month 3, day "15" and year "2000".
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
    // A start of 86399.5 waits for more than 86400.5: a reading of 0.2 counts as 86400.2 and goes
    // on, 0.6 as 86400.6 and returns.
    if (now > start + 1.0L) return;
  }
}

void ShortPause() {
  platform::Time().Delay(0.002);
}

void EndProgram() {
  // Thrown rather than exiting on the spot, so destructors run on the way to the handler; control
  // never returns to the caller.
  throw platform::ProgramExit{platform::kExitNormal, ""};
}

void ResetProgramData() {
  SampleInfo = SampleInformation{};
  DateStamp = DateStampRecord{};
  RunCounts.fill(0);
  LastPoint = 0;
  OverplotCounts.fill(0);
  TimeStep = StartingTimeStep;
  MinPoints = 0;
  MaxPoints = 0;
  ScrollStep = 0;
  ClassBoundary.fill(0);
  DataSaved = 0;
  for (WindowRecord* window : {&ErrorWindow, &PhiWindow, &MenuWindow, &PlotWindow, &InfoWindow})
    *window = WindowRecord{};
  ErrorLines = LineArray(ErrorLineCount);
  PhiLines = LineArray(PhiLineCount);
  MenuLines = LineArray(MenuLineCount);
  PlotLines = LineArray(PlotLineCount);
  InfoLines = LineArray(InfoLineCount);
  for (std::string* text : {&ErrorTitle, &PhiTitle, &PhiFooter, &MenuTitle, &MenuFooter, &PlotTitle,
                            &PlotFooter, &InfoTitle})
    text->clear();
}

void LoadRun(std::span<const Integer> counts) {
  // Entry 0 holds no point, hence one less than the size. The check precedes any change, so a
  // refused run leaves the old one whole.
  if (counts.size() > RunCounts.size() - 1) {
    throw std::length_error("a run of " + std::to_string(counts.size()) +
                            " points is longer than the run array's " +
                            std::to_string(RunCounts.size() - 1) + " entries");
  }
  // Marks the entries beyond a shorter run, where counts of the previous one would otherwise
  // remain.
  RunCounts.fill(EmptyMark);
  std::copy(counts.begin(), counts.end(), RunCounts.begin() + 1);
  LastPoint = static_cast<Integer>(counts.size());
}

void LoadRun(const RawRun& run) {
  // Goes first because it may throw; the labels then still belong to the run in place.
  LoadRun(run.Counts);
  SampleInfo.LabLetters = run.LabLetters;
  SampleInfo.LabDigits = run.LabDigits;
  SampleInfo.SampleId = run.SampleId;
}

Integer ComputeMinPoints(Single time_step) {
  // The single nearest 0.05 lies slightly above it, so the sum falls just short of 1015 and rounds
  // down to 1014.
  return static_cast<Integer>(IntegerPart(50.0L / static_cast<Extended>(time_step) + 15));
}

Integer ComputeMaxPoints(Single time_step) {
  // For 0.05 this gives 3614, by the same rounding down. The step must be positive and at least
  // about 0.0055 for the result to fit 16 bits.
  return static_cast<Integer>(IntegerPart(180.0L / static_cast<Extended>(time_step) + 15));
}

Integer ComputeScrollStep(Integer max_points) {
  // Halves go to the even neighbour: 3614 gives 361, and 3625 gives 362.
  return RoundToInteger(static_cast<Extended>(max_points) / 10);
}

}  // namespace gdl
