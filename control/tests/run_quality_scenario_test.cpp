// Each quality flag is raised by a run made for it, and a clean run raises
// none; the status line names them once the run is analysed.
#include <gtest/gtest.h>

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
#include "reports/run_record.h"
#include "shared_data/program_data.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"

namespace gdl {
namespace {

std::string ScenarioText(const std::string& name) {
  std::ifstream in(std::string(GDL_SOURCE_DIR) + "/sim/instrument/scenarios/" + name + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RunQualityScenarioTest : public ::testing::Test {
 protected:
  // The run of the scenario, taken and analysed as the program does, up to
  // the options menu; `keys` come during the run.
  void TakeRun(const std::string& scenario, const std::string& keys) {
    hardware_.reset();  // it holds on to the machine of the run before
    test_ = std::make_unique<platform::testing::TestHost>(
        keys + "until Phi Percentages\nkey Esc\nkey Esc\nuntil Select the action\n");
    const std::string reza = "1 \\T=91 \\B=300 \\V=5\r\n";
    test_->WriteFile("REZA.DAT", reza);
    auto parsed = sim::ParseScenario(ScenarioText(scenario));
    ASSERT_TRUE(std::holds_alternative<sim::Scenario>(parsed)) << scenario;
    hardware_ = std::make_unique<sim::InstalledHardware>(
        sim::PopulateMachine(test_->host().machine(), reza, std::get<sim::Scenario>(parsed)));
    Initialise();
    SampleInfo = SampleInformation{};
    SampleInfo.OperatorName = "Ann";
    SampleInfo.SampleWeight = 10;
    SampleInfo.CoarseWeight = 6;
    SampleInfo.SandWeight = 4;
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

  std::vector<std::string> Flags() const {
    std::string fault;
    const auto record =
        ParseRunRecord(RunRecordText(CurrentRunRecord("RawDat1.dat", "", LastPoint)), fault);
    EXPECT_TRUE(record) << fault;
    return JudgeRunQuality(record->ended_by, record->figures, record->replaced_points, SignalRange,
                           record->weights)
        .flags;
  }

  std::unique_ptr<platform::testing::TestHost> test_;
  std::unique_ptr<sim::InstalledHardware> hardware_;
};

TEST_F(RunQualityScenarioTest, EachScenarioRaisesItsOwnFlag) {
  struct Case {
    const char* scenario;
    const char* keys;
    std::vector<std::string> flags;
  };
  const Case cases[] = {
      {"clean", "", {}},
      // Esc in mid-fall: the end is still high, so it is drift too, and the
      // readings before the rise lie below that end and are replaced.
      {"clean",
       "until Waiting for sample\nwait 70\nkey Esc\n",
       {"not_returned", "drift", "spikes"}},
      // A rising baseline never returns; the scaling's baseline, the end, lies
      // above the readings before the rise and replaces them.
      {"drift", "", {"not_returned", "drift", "spikes"}},
      {"full_scale", "", {"clipped"}},
      {"spikes", "", {"spikes"}},
      {"low_signal", "", {"low_signal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scenario) + (*c.keys ? " with Esc" : ""));
    TakeRun(c.scenario, c.keys);
    EXPECT_EQ(Flags(), c.flags);
    std::string note = "no flags";
    for (std::size_t i = 0; i < c.flags.size(); ++i)
      note = (i == 0 ? "flags: " : note + ", ") + c.flags[i];
    EXPECT_NE(platform::Notes().Line().find(note), std::string::npos) << platform::Notes().Line();
    const std::string ended =
        "run ended by Esc at point " + std::to_string(LastPoint) + ": not a full result";
    EXPECT_EQ(platform::Notes().Line().find(ended) != std::string::npos, *c.keys != '\0')
        << platform::Notes().Line();
  }
}

}  // namespace
}  // namespace gdl
