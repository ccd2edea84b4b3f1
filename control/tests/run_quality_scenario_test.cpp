// Each quality flag is raised by a run made for it, and a clean run raises
// none; the status line names them once the run is analysed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/phi_distribution.h"
#include "control/tests/scenario_session.h"
#include "platform/status_notes.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace gdl {
namespace {

class RunQualityScenarioTest : public ::testing::Test {
 protected:
  void TakeRun(const std::string& scenario, const std::string& keys) {
    session_.Take(scenario, keys);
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

  testing::ScenarioSession session_;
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
