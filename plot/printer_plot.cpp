#include "plot/printer_plot.h"

#include <cmath>
#include <cstddef>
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

// The pins of a column in the band whose top dot row is `band_top`.
char ColumnByte(const PlotColumn& column, int band_top) {
  if (column.bar) return FrameColumn;
  const int band_bottom = band_top - (BandHeight - 1);
  if (column.row < band_bottom || column.row > band_top) return 0;
  return static_cast<char>(1 << (column.row - band_bottom));
}

}  // namespace

void PrinterPlot() {
  auto& printer = platform::Print();
  printer.Write(std::string(PlotBanner) + LineEnd);
  // Lines 8/72 inch apart, the pitch of the 8 pins, so the bands touch.
  printer.Write(std::string{Esc, 'A', BandHeight} + LineEnd);
  printer.Write(FrameLine(BottomPin));
  // The columns are the same in every band: worked out once.
  const std::vector<PlotColumn> columns = PlotColumnsOfRun();
  for (int band_top = PlotDots; band_top >= BandHeight; band_top -= BandHeight) {
    std::string line = BitImageLine();
    line.reserve(line.size() + PlotColumns + 2);
    for (int x = 1; x <= PlotColumns; ++x)
      line += ColumnByte(columns[static_cast<std::size_t>(x)], band_top);
    printer.Write(line + LineEnd);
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
