// The program's shared working data: the sample information, the date
// stamp, the run arrays, the timing and scaling constants, the class
// boundary table, the window records and the saved-data flag. Every item
// lives for the whole run of the program. Arrays keep the program's own
// index ranges (entry k at [k]; entry 0 unused where the range starts at 1).
#pragma once

#include <array>
#include <span>
#include <string>

#include "shared_data/numbers.h"
#include "shared_data/raw_run.h"
#include "shared_data/window_record.h"

namespace gdl {

struct SampleInformation {
  std::string OperatorName;
  std::string RequestedBy;
  std::string CruiseId;
  std::string ProjectId;
  std::string SampleId = "PLEASE ENTER";
  std::string LabLetters = "PLEASE ";
  std::string LabDigits = "ENTER";
  Single DelayFactor = 10;
  Single SampleWeight = 0;
  Single CoarseWeight = 0;
  Single SandWeight = 0;
  Integer HasGravel = 0;                  // -1 yes, 0 no
  std::array<Single, 6> GravelPercent{};  // entries 1 to 5: classes -1 to -5
};

struct DateStampRecord {
  std::string TimeText;  // HH:MM:SS
  std::string DateText;  // MM-DD-YYYY
  std::string HourText;
  std::string MinuteText;
  std::string SecondText;
  Integer MonthNumber = 0;
  std::string DayText;
  std::string YearText;
};

inline constexpr int RunEntries = 4851;  // entries 0 to 4850
inline constexpr Integer EmptyMark = -32768;
inline constexpr Single FullScale = 4000;
inline constexpr Single VoltsPerCount = 10.0f / 32768.0f;
inline constexpr int ClassCount = 13;
inline const std::string VersionText = "03/15/2000 REZA Y2k";
inline const std::string DiagnosticCode = "WQZ";

using RunArray = std::array<Integer, RunEntries>;

extern SampleInformation SampleInfo;
extern DateStampRecord DateStamp;
extern const std::array<std::string, 13> MonthNames;  // entries 1 to 12
extern RunArray RunCounts;
extern Integer LastPoint;
extern RunArray OverplotCounts;

extern Single TimeStep;
extern Integer MinPoints;
extern Integer MaxPoints;
extern Integer ScrollStep;

extern const std::array<Single, ClassCount + 1> ClassTimes;  // entries 1 to 13
extern std::array<Single, ClassCount + 1> ClassBoundary;     // entries 1 to 13

extern Integer DataSaved;

extern WindowRecord ErrorWindow;
extern WindowRecord PhiWindow;
extern WindowRecord MenuWindow;
extern WindowRecord PlotWindow;
extern WindowRecord InfoWindow;
extern LineArray ErrorLines;  // 1 to 5
extern LineArray PhiLines;    // 1 to 17
extern LineArray MenuLines;   // 1 to 11
extern LineArray PlotLines;   // 1 to 20
extern LineArray InfoLines;   // 1 to 5
extern std::string ErrorTitle;
extern std::string PhiTitle;
extern std::string PhiFooter;
extern std::string MenuTitle;
extern std::string MenuFooter;
extern std::string PlotTitle;
extern std::string PlotFooter;
extern std::string InfoTitle;
extern const std::string LeftRightKeys;

// Fills DateStamp from the system clock: the time first, then the date.
void TakeDateStamp();
// Waits until the time-of-day clock is more than 1.0 s past its reading now.
void PauseOneSecond();
// The short pause of a counted empty loop.
void ShortPause();
// The program's end: QUIT, and the answer Q to the operator question.
[[noreturn]] void EndProgram();

// Every item above back to its value at program start, as if the program
// had just begun: for tools that analyse one run after another, and tests.
void ResetProgramData();

// A run into the run array: points 1 to N, every later entry EmptyMark, and
// LastPoint N. A run longer than the array (4850 points) throws
// std::length_error and changes nothing.
void LoadRun(std::span<const Integer> counts);
// A saved run: its counts as above, and its lab number and sample identifier
// into SampleInfo.
void LoadRun(const RawRun& run);

// The constants that Initialise computes, with TimeStep held as a single.
Integer ComputeMinPoints(Single time_step);
Integer ComputeMaxPoints(Single time_step);
Integer ComputeScrollStep(Integer max_points);

}  // namespace gdl
