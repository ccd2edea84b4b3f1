#include "plot/screen_plot.h"

#include <array>
#include <cstddef>
#include <string>

#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "console/fault_window.h"
#include "console/windows.h"
#include "platform/display.h"
#include "platform/services.h"
#include "plot/boundary_label.h"
#include "plot/plot_colours.h"
#include "reports/raw_data_files.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

// The next class boundary (1 to 13) a drawing loop is looking for.
Integer BoundaryIndex = 1;

constexpr Single FirstLabelValue = -1.5f;
constexpr Single LabelStep = 0.5f;

// True when point `point` has reached the boundary the loop looks for; the
// index stops after the table's last boundary.
bool ReachesBoundary(int point) {
  if (BoundaryIndex > ClassCount) return false;
  return static_cast<Extended>(point) * static_cast<Extended>(TimeStep) >=
         static_cast<Extended>(ClassBoundary[static_cast<std::size_t>(BoundaryIndex)]);
}

// A run without a vertical range or an extent without points gives the
// world coordinates nothing to span.
bool PlotHasRange() {
  return PlotExtent >= 1 && RunMax != RunMin;
}

// The points at which the curve reached its class boundaries, in turn.
struct ReachedBoundaries {
  std::array<int, ClassCount> points{};
  int count = 0;
};

// The curve with a line at each boundary it reaches; the labels go on once
// the whole curve is drawn, at the points kept here rather than found twice.
ReachedBoundaries DrawCurveAndBoundaryLines() {
  auto& screen = platform::Screen();
  ReachedBoundaries reached;
  BoundaryIndex = 1;
  for (int i = 1; i <= PlotExtent; ++i) {
    screen.SetPixel(i, RunCounts[static_cast<std::size_t>(i)], PlotColour);
    if (ReachesBoundary(i)) {
      screen.DrawLine(i, RunMin, i, RunMax, PlotColour);
      reached.points[static_cast<std::size_t>(reached.count++)] = i;
      ++BoundaryIndex;
    }
  }
  return reached;
}

void DrawBoundaryLabels(const ReachedBoundaries& reached) {
  Single value = FirstLabelValue;
  for (int boundary = 1; boundary <= reached.count; ++boundary) {
    DrawBoundaryLabel(boundary, reached.points[static_cast<std::size_t>(boundary - 1)], value);
    value += LabelStep;
  }
}

void RescaleBy(int step) {
  const int extent = PlotExtent + step;
  if (extent < 1 || extent > MaxPoints) {
    platform::Screen().Beep();
  } else {
    PlotExtent = static_cast<Integer>(extent);
  }
  DrawPlot();
}

}  // namespace

void DrawPlotScreen() {
  const auto& info = SampleInfo;
  PlotTitle = " " + info.LabLetters + info.LabDigits + " - " + info.SampleId + " ";
  PlotFooter = " Use ESC for options or " + LeftRightKeys + "to rescale ";
  auto& screen = platform::Screen();
  screen.SetScreenMode(platform::ScreenMode::Graphics);
  screen.SetPages(0, 0);
  WindowOpenGraphic(PlotWindow, PlotLines, PlotTitle, PlotFooter);
  // Keep the frame: page 1 becomes the screen, and the pop-ups later open
  // over a copy of it.
  screen.CopyPage(1, 0);
  screen.SetPages(0, 0);
  DrawPlot();
}

void DrawPlot() {
  auto& screen = platform::Screen();
  OverplotCount = 0;
  const bool has_range = PlotHasRange();
  if (has_range) screen.SetWorld(0, RunMin, PlotExtent, RunMax);
  screen.ClearViewport();
  ShowPhiTable();
  if (!has_range) return;
  DrawBoundaryLabels(DrawCurveAndBoundaryLines());
  const Single x = static_cast<Single>(PlotExtent) / 2 + 10;
  const Single y = static_cast<Single>(RunMax) / 2;
  screen.SetPixel(x, y, PlotColour);
}

void NarrowPlot() {
  RescaleBy(-ScrollStep);
}

void WidenPlot() {
  RescaleBy(ScrollStep);
}

void OverplotRun() {
  auto& screen = platform::Screen();
  // A refused overplot draws nothing. A fourth one only beeps: the ring has
  // no more runs. A missing or damaged ring file is named with its fault.
  std::string fault;
  if (!ReadRawData(&fault)) {
    if (fault.empty()) {
      screen.Beep();
    } else {
      ShowFault("No overplot:", fault, "The plot is unchanged.");
    }
    return;
  }
  if (!PlotHasRange()) return;
  for (int i = 1; i <= OverplotLength; ++i)
    screen.SetPixel(i, OverplotCounts[static_cast<std::size_t>(i)], PlotColour);
}

}  // namespace gdl
