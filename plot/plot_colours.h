// The attributes the plot draws with on the graphics screen.
#pragma once

namespace gdl {

// The graphics screen's default foreground: the curve, the boundary lines,
// the labels and the overplots.
inline constexpr int PlotColour = 3;

}  // namespace gdl
