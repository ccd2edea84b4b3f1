// The run as a dot-graphics picture on the printer, and the print of the
// displayed screen; both end the page with a form feed and a printer reset.
#pragma once

#include <string_view>

namespace gdl {

inline constexpr std::string_view PlotBanner =
    "******************************** PLOT ****************************************";
inline constexpr int PlotColumns = 480;
inline constexpr int PlotStride = 7;
inline constexpr int PlotDots = 200;

// A banner, then a framed 480 by 200 dot picture of the run with a bar at
// every class boundary, in 8-pin single-density bit-image lines.
void PrinterPlot();

// The displayed screen through the print-screen service, then the page end.
void PrintScreen();

}  // namespace gdl
