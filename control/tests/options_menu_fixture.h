// A settled run on the plot, ready for the options menu's key loop.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "control/options_menu.h"
#include "control/start_up.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"
#include "plot/screen_plot.h"
#include "shared_data/program_data.h"

namespace gdl {

// A settled run on the plot, ready for the key loop.
class OptionsMenuTest : public ::testing::Test {
 protected:
  // `prepare` runs on the new host before the first file is written.
  void Start(const std::string& keys,
             const std::function<void(platform::testing::TestHost&)>& prepare = {}) {
    test_ = std::make_unique<platform::testing::TestHost>(keys);
    if (prepare) prepare(*test_);
    test_->WriteFile("RawIndex.dat", " 0 \r\n");
    Initialise();
    SampleInfo.OperatorName = "Ann";
    SampleInfo.LabLetters = "AB";
    SampleInfo.LabDigits = "123";
    SampleInfo.SampleId = "S1";
    SampleInfo.SampleWeight = 10;
    SampleInfo.CoarseWeight = 8;
    SampleInfo.SandWeight = 5;
    std::vector<Integer> run;
    for (int i = 1; i <= 1500; ++i) {
      const double t = (i - 10) * 0.05;
      run.push_back(
          static_cast<Integer>(i <= 10 ? 150 : 150 + std::lround(3000 * std::exp(-t / 12))));
    }
    LoadRun(run);
    platform::Screen().SetScreenMode(platform::ScreenMode::Graphics);
    ASSERT_TRUE(ScaleRun());
    ASSERT_TRUE(ComputePhi());
    DataSaved = 0;
    DrawPlotScreen();
    MenuWindow.Result = 0;
  }
  int Loop() {
    return test_->Run([] { PlotKeyLoop(); }, &message_);
  }
  bool Saved(const char* name) const { return std::filesystem::exists(test_->folder() / name); }

  std::unique_ptr<platform::testing::TestHost> test_;
  std::string message_;
};

}  // namespace gdl
