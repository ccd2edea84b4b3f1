// A run of a scenario from sim/instrument/scenarios, taken as the program
// takes it on a simulated PC, up to the options menu after its analysis,
// with the keys a test gives during the run and at the menu.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "acquisition/device_operations.h"
#include "acquisition/sampling_run.h"
#include "analysis/phi_distribution.h"
#include "control/post_run.h"
#include "control/start_up.h"
#include "platform/status_notes.h"
#include "platform/testing/test_host.h"
#include "shared_data/program_data.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"

namespace gdl::testing {

class ScenarioSession {
 public:
  // `during` comes while the run is taken, `at_menu` at the options menu
  // once the run is analysed. The sample is AB123 - S1 of Ann, weighing 10 g,
  // 6 g coarse and 4 g sand.
  void Take(const std::string& scenario, const std::string& during,
            const std::string& at_menu = "") {
    hardware_.reset();  // it holds on to the machine of the run before
    // The scenarios leave the introduction to whoever runs them, as gdl
    // --scenario does with its keys file or F12.
    test_ = std::make_unique<platform::testing::TestHost>(
        "until Waiting for sample\nwait 2\nintroduce\n" + during +
        "until Phi Percentages\nkey Esc\nkey Esc\nuntil Select the action\n" + at_menu);
    const std::string reza = "1 \\T=91 \\B=300 \\V=5\r\n";
    test_->WriteFile("REZA.DAT", reza);
    test_->WriteFile("RawIndex.dat", " 0 \r\n");
    auto parsed = sim::ParseScenario(ScenarioText(scenario));
    ASSERT_TRUE(std::holds_alternative<sim::Scenario>(parsed)) << scenario;
    hardware_ = std::make_unique<sim::InstalledHardware>(
        sim::PopulateMachine(test_->host().machine(), reza, std::get<sim::Scenario>(parsed)));
    test_->host().SetIntroducer([this] { hardware_->Introduce(); });
    Initialise();
    SampleInfo = SampleInformation{};
    SampleInfo.LabLetters = "AB";
    SampleInfo.LabDigits = "123";
    SampleInfo.SampleId = "S1";
    SampleInfo.OperatorName = "Ann";
    SampleInfo.SampleWeight = 10;
    SampleInfo.CoarseWeight = 6;
    SampleInfo.SandWeight = 4;
    TakeDateStamp();
    ComputeClassBoundaries();
    RunCounts.fill(EmptyMark);
    LastPoint = 0;
    platform::Notes().Post("quality", "");
    test_->Run([] {
      OpenDevice();
      SamplingSetUp();
      if (AwaitSample() == AwaitOutcome::Introduced) Sampling();
      PostRun();
    });
  }

  const std::filesystem::path& folder() const { return test_->folder(); }

 private:
  static std::string ScenarioText(const std::string& name) {
    std::ifstream in(std::string(GDL_SOURCE_DIR) + "/sim/instrument/scenarios/" + name + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::unique_ptr<platform::testing::TestHost> test_;
  std::unique_ptr<sim::InstalledHardware> hardware_;
};

}  // namespace gdl::testing
