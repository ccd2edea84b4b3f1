#include "plot/printer_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis/run_scaling.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "plot/screen_print.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr char Esc = 27;
constexpr char LineEnd[] = "\r\n";
constexpr int BandHeight = 8;
constexpr char FrameColumn = static_cast<char>(255);
constexpr char BottomPin = 1;
constexpr char TopPin = static_cast<char>(128);
// Form feed, then ESC "@" puts the printer back to its power-on settings.
constexpr char PageEnd[] = {12, Esc, '@'};

// ESC "K" with the column count low byte first: 224 + 256 x 1 = 480.
std::string BitImageLine() {
  return std::string{Esc, 'K', static_cast<char>(PlotColumns % 256),
                     static_cast<char>(PlotColumns / 256)};
}

std::string FrameLine(char pins) {
  return BitImageLine() + std::string(PlotColumns, pins) + LineEnd;
}

// What column x prints in every band: the frame or a bar of the class
// boundaries from top to bottom, else the dot row of its point (none: -1).
struct PlotColumn {
  bool bar = false;
  int row = -1;
};

std::vector<PlotColumn> PlotColumnsOfRun() {
  std::vector<PlotColumn> columns(PlotColumns + 1);
  int boundary = 1;
  for (int x = 1; x <= PlotColumns; ++x) {
    PlotColumn& column = columns[static_cast<std::size_t>(x)];
    if (x == 1 || x == PlotColumns) {
      column.bar = true;
      continue;
    }
    const int i = PlotStride * x;
    if (i > PlotExtent) continue;
    if (boundary <= ClassCount &&
        static_cast<Extended>(i) * static_cast<Extended>(TimeStep) >=
            static_cast<Extended>(ClassBoundary[static_cast<std::size_t>(boundary)])) {
      ++boundary;
      column.bar = true;
      continue;
    }
    // A flat run has no scale: its points have no dot row.
    if (!(PrintScale > 0)) continue;
    const Extended row = std::floor(
        (static_cast<Extended>(RunCounts[static_cast<std::size_t>(i)]) + MinOffset) / PrintScale);
    if (row >= 0 && row <= PlotDots) column.row = static_cast<int>(row);
  }
  return columns;
}

// The columns with a dot, its row from the top down: the order the bands print in.
std::vector<int> DotColumnsTopDown(const std::vector<PlotColumn>& columns) {
  std::vector<int> dots;
  for (int x = 1; x <= PlotColumns; ++x)
    if (columns[static_cast<std::size_t>(x)].row >= 0) dots.push_back(x);
  std::ranges::sort(dots, std::ranges::greater{},
                    [&](int x) { return columns[static_cast<std::size_t>(x)].row; });
  return dots;
}

}  // namespace

void PrinterPlot() {
  auto& printer = platform::Print();
  printer.Write(std::string(PlotBanner) + LineEnd);
  // Lines 8/72 inch apart, the pitch of the 8 pins, so the bands touch.
  printer.Write(std::string{Esc, 'A', BandHeight} + LineEnd);
  printer.Write(FrameLine(BottomPin));
  // The columns are the same in every band: worked out once. Every band
  // prints the bars; a point's dot prints in the one band its row lies in.
  const std::vector<PlotColumn> columns = PlotColumnsOfRun();
  std::string line = BitImageLine();
  const std::size_t before_first_column = line.size() - 1;
  for (int x = 1; x <= PlotColumns; ++x)
    line += columns[static_cast<std::size_t>(x)].bar ? FrameColumn : char{0};
  line += LineEnd;
  const std::vector<int> dots = DotColumnsTopDown(columns);
  auto dot = dots.begin();
  for (int band_top = PlotDots; band_top >= BandHeight; band_top -= BandHeight) {
    const int band_bottom = band_top - (BandHeight - 1);
    const auto below_band = std::find_if(dot, dots.end(), [&](int x) {
      return columns[static_cast<std::size_t>(x)].row < band_bottom;
    });
    for (auto in_band = dot; in_band != below_band; ++in_band) {
      line[before_first_column + static_cast<std::size_t>(*in_band)] =
          static_cast<char>(1 << (columns[static_cast<std::size_t>(*in_band)].row - band_bottom));
    }
    printer.Write(line);
    for (; dot != below_band; ++dot) line[before_first_column + static_cast<std::size_t>(*dot)] = 0;
  }
  printer.Write(FrameLine(TopPin));
  printer.Write(std::string{Esc, '2'});
  printer.Write(std::string_view(PageEnd, sizeof PageEnd));
}

void PrintScreen() {
  PrintDisplayedScreen();
  platform::Print().Write(std::string_view(PageEnd, sizeof PageEnd));
}

}  // namespace gdl
