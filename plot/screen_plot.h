// The settling curve on the graphics screen, inside the plot window's frame:
// one dot per run point, a line and a phi label at each class boundary,
// rescaling by ScrollStep and earlier runs laid over the curve.
#pragma once

namespace gdl {

// The plot window with the sample's title and the rescaling footer, then
// the plot. The screen is left in graphics mode with page 0 displayed.
void DrawPlotScreen();

// Redraws the inside of the plot window for the current PlotExtent and
// rebuilds the phi window's text.
void DrawPlot();

// One ScrollStep fewer (NarrowPlot) or more (WidenPlot) points across the
// plot; a step past 1 or MaxPoints beeps and keeps the extent. Both redraw.
void NarrowPlot();
void WidenPlot();

// Draws the next earlier run of the raw-data ring over the current plot.
void OverplotRun();

}  // namespace gdl
