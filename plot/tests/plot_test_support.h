// A simulated PC with the program's windows set up and a run of known
// scale, for the plot tests; the plot window's inside spans screen pixels
// 9 to 631 across and 15 to 321 down.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "console/window_setup.h"
#include "platform/testing/test_host.h"
#include "shared_data/program_data.h"

namespace gdl::testing {

inline constexpr int ViewLeft = 9;
inline constexpr int ViewTop = 15;
inline constexpr int ViewRight = 631;
inline constexpr int ViewBottom = 321;

class PlotTest : public ::testing::Test {
 protected:
  PlotTest() {
    SetUpWindowRecords();
    TimeStep = 0.05f;
    MaxPoints = ComputeMaxPoints(TimeStep);
    ScrollStep = ComputeScrollStep(MaxPoints);
    SampleInfo.LabLetters = "AB";
    SampleInfo.LabDigits = "123";
    SampleInfo.SampleId = "TUBE-7";
    SampleInfo.DelayFactor = 10;
    ComputeClassBoundaries();
    OverplotCounts.fill(0);
    // 306 counts over the 306 pixel rows and 622 points over the 622
    // columns: count c of point i lands on pixel (9 + i, 321 - c).
    LoadRun(std::vector<Integer>(622, 0));
    SetScale(622, 0, 306, 150);
  }

  static void SetScale(Integer extent, Integer run_min, Integer run_max, Single signal_range) {
    PlotExtent = extent;
    RunMin = run_min;
    RunMax = run_max;
    MinOffset = static_cast<Single>(-run_min);
    PrintScale = static_cast<Single>(run_max - run_min) / 200;
    SignalRange = signal_range;
  }

  // The screen column of run point `point` on the current extent, as the
  // world coordinates place it.
  static int ScreenX(double point) {
    return ViewLeft +
           static_cast<int>(std::lround(point * double(ViewRight - ViewLeft) / PlotExtent));
  }

  int Pixel(int x, int y) { return host_.video().PixelAt(x, y); }

  // Rows y1 to y2 of columns x1 to x2, "#" for a pixel of the plot's colour,
  // "." for the background and "+" for any other attribute.
  std::string Picture(int x1, int y1, int x2, int y2) {
    std::string picture;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        const int pixel = Pixel(x, y);
        picture += pixel == 3 ? '#' : pixel == 0 ? '.' : '+';
      }
      picture += '\n';
    }
    return picture;
  }

  platform::testing::TestHost host_;
};

}  // namespace gdl::testing
