#include "acquisition/sampling_run.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "acquisition/device_operations.h"
#include "acquisition/point_line.h"
#include "acquisition/run_entry_wait.h"
#include "console/key_codes.h"
#include "console/windows.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {

std::array<Integer, 11> RecentReadings{};
Integer RecentIndex = 0;
Single PriorReading = 0;
Single OlderReading = 0;
Single TickMark = 0;
Integer PointIndex = 0;
Integer PriorCount = 0;
Integer PlotValue = 0;

namespace {

constexpr int kRecentCount = 10;
constexpr int kRunPlotAttribute = 3;  // the graphics screen's default foreground

// Emulated seconds at the sample's introduction, for the run's note.
double IntroducedAt = 0;

// The waiting line's length: a long operator name wraps it past the 70
// blanks that erase it at the introduction.
std::size_t WaitingLineLength = 0;
constexpr std::size_t kWaitingLineErase = 70;

// The operator's progress note on the frontend's status line: how long the
// run has gone since the introduction, and how many points it has. Posted at
// every point, its text is made only when a frontend reads it.
class ProgressText final : public platform::NoteText {
 public:
  void Set(long seconds, Integer points) {
    seconds_ = seconds;
    points_ = points;
  }
  std::string Text() const override {
    std::string text = "run " + std::to_string(seconds_ / 60) + ":";
    text += static_cast<char>('0' + seconds_ % 60 / 10);
    text += static_cast<char>('0' + seconds_ % 10);
    return text + "  " + std::to_string(points_) + " points";
  }

 private:
  long seconds_ = 0;
  Integer points_ = 0;
};

ProgressText Progress;

void NoteProgress(Integer points) {
  Progress.Set(static_cast<long>(platform::Time().MonotonicSeconds() - IntroducedAt), points);
  platform::Notes().PostMade("run", Progress);
}

// The note goes with the run, however it ends.
struct ProgressNote {
  ProgressNote() = default;
  ProgressNote(const ProgressNote&) = delete;
  ProgressNote& operator=(const ProgressNote&) = delete;
  ~ProgressNote() { platform::Notes().Post("run", ""); }
};

void StepRecentIndex() {
  RecentIndex = static_cast<Integer>(RecentIndex % kRecentCount + 1);
}

// Each step ends on the next tick of the time-of-day clock.
void AwaitNextTick() {
  auto& clock = platform::Time();
  Single now = clock.SecondsSinceMidnight();
  while (now == TickMark) now = clock.SecondsSinceMidnight();
  TickMark = now;
}

// The wait for the introduction is the operator's: the clock keeps their pace.
struct OperatorWait {
  OperatorWait() { platform::Time().WaitingForOperator(true); }
  OperatorWait(const OperatorWait&) = delete;
  OperatorWait& operator=(const OperatorWait&) = delete;
  ~OperatorWait() { platform::Time().WaitingForOperator(false); }
};

// "2000-03-15T14:05:27" from the PC's MM-DD-YYYY and HH:MM:SS texts.
std::string IsoDateTime() {
  auto& clock = platform::Time();
  const std::string date = clock.DateText();
  return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) + "T" +
         clock.TimeText();
}

void StartRun() {
  IntroducedAt = platform::Time().MonotonicSeconds();
  CurrentRun = RunConditions{};
  CurrentRun.started_at = IsoDateTime();
  for (int i = 1; i <= kRecentCount; ++i) {
    StepRecentIndex();
    RunCounts[i] = RecentReadings[RecentIndex];
  }
  InputCount = 4800;
  InputTrigger = 1;
  StartScan();
  platform::Time().PauseSeconds(1);
  PointIndex = 1;
  platform::Screen().Locate(2, 5);
  platform::Screen().Print(std::string(std::max(kWaitingLineErase, WaitingLineLength), ' '));
}

}  // namespace

void SamplingSetUp() {
  auto& screen = platform::Screen();
  RecentIndex = 0;
  TickMark = platform::Time().SecondsSinceMidnight();
  CurrentReading = 0;
  const auto& info = SampleInfo;
  PlotTitle = " SAMPLE " + info.LabLetters + info.LabDigits + " - " + info.SampleId + " ";
  PlotFooter = " Use ESC to terminate sampling ";
  screen.SetScreenMode(platform::ScreenMode::Graphics);
  screen.SetPages(0, 0);
  WindowOpenGraphic(PlotWindow, PlotLines, PlotTitle, PlotFooter);
  // Keep the frame: page 1 becomes the screen instead of closing the window.
  screen.CopyPage(1, 0);
  screen.SetPages(0, 0);
  screen.SetWorld(0, 0, MaxPoints, FullScale);
  platform::Time().PauseSeconds(1);
  InputCount = 1;
  InputTrigger = 0;
  ReadInputs();
  screen.Locate(2, 5);
  const std::string waiting = "Waiting for sample introduction " + info.OperatorName + " ...";
  WaitingLineLength = waiting.size();
  screen.Print(waiting);
  screen.NewLine();
}

AwaitOutcome AwaitSample() {
  auto& screen = platform::Screen();
  {
    const OperatorWait operator_wait;
    for (;;) {
      ShortPause();
      OlderReading = PriorReading;
      PriorReading = static_cast<Single>(CurrentReading);
      ReadInputs();
      screen.Locate(2, 60);
      screen.Print(FreeFormat(CurrentReading));
      screen.NewLine();
      StepRecentIndex();
      RecentReadings[RecentIndex] = CurrentReading;
      const Extended reading = CurrentReading;
      if (reading > static_cast<Extended>(PriorReading) + IntroRise &&
          reading > static_cast<Extended>(OlderReading) + IntroRise)
        break;
      if (InKeyCode() == KeyEsc) return AwaitOutcome::Escaped;
      AwaitNextTick();
    }
  }
  StartRun();
  return AwaitOutcome::Introduced;
}

void Sampling() {
  auto& screen = platform::Screen();
  const ProgressNote note;
  std::string point_line;  // one buffer for all the run's lines
  for (;;) {
    const Integer i = PointIndex;
    WaitForRunEntry(RunCounts[i]);
    const Integer count = RunCounts[i];
    screen.Locate(2, 50);
    point_line.clear();
    AppendPointLine(point_line, i, count);
    screen.Print(point_line);
    screen.NewLine();
    CurrentReading = count;
    PlotValue = CurrentReading;
    // Counts above the plot's range wrap into it; negative ones fall below it.
    while (PlotValue > FullScale) PlotValue = static_cast<Integer>(PlotValue - FullScale);
    screen.SetPixel(i, PlotValue, kRunPlotAttribute);
    NoteProgress(i);
    if (InKeyCode() == KeyEsc) {
      LastPoint = i;
      CurrentRun.ended_by = RunEnd::Escape;
      return;
    }
    if (i >= MinPoints) {
      if (i > MaxPoints) {
        LastPoint = i;
        CurrentRun.ended_by = RunEnd::Limit;
        return;
      }
      if (CurrentReading <= RunCounts[1] && PriorCount == CurrentReading) {
        LastPoint = i;
        CurrentRun.ended_by = RunEnd::Return;
        return;
      }
    }
    AwaitNextTick();
    PointIndex = static_cast<Integer>(i + 1);
    PriorCount = CurrentReading;
  }
}

}  // namespace gdl
