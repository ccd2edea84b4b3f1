#include "analysis/temperature_correction.h"

#include <gtest/gtest.h>

#include "shared_data/program_data.h"

namespace gdl::testing {
namespace {

TEST(TemperatureCorrectionTest, IsTheProgramsTableAtTheReferenceTemperature) {
  const auto times = CorrectedClassTimes(20);
  for (int k = 1; k <= PhiBoundaries; ++k)
    EXPECT_EQ(times[static_cast<std::size_t>(k - 1)], static_cast<double>(ClassTimes[k])) << k;
}

// Worked out by hand from the closed form for the boundaries of -1.5 phi
// (2.83 mm, nearly all drag), 1.0 phi (0.5 mm) and 4.0 phi (62.5 um, nearly
// all viscous): cold water slows the fine grains most.
TEST(TemperatureCorrectionTest, MatchesTheSettlingEquationAwayFromIt) {
  struct Case {
    double temperature;
    double minus_1_5, plus_1_0, plus_4_0;  // corrected class times in s
  };
  const Case cases[] = {
      {5, 4.269658528401956, 13.08290153446768, 232.8217901934159},
      {10, 4.241532123849319, 12.363011690200276, 203.4182186576777},
      {25, 4.184475507527648, 10.902658712578802, 143.77076900012779},
      {30, 4.171476049654549, 10.569940121181457, 130.18103026256054},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    const auto times = CorrectedClassTimes(c.temperature);
    EXPECT_NEAR(times[0], c.minus_1_5, 1e-9 * c.minus_1_5);
    EXPECT_NEAR(times[5], c.plus_1_0, 1e-9 * c.plus_1_0);
    EXPECT_NEAR(times[11], c.plus_4_0, 1e-9 * c.plus_4_0);
  }
}

TEST(TemperatureCorrectionTest, WaterViscosityAtTheReferenceIsTheTabulatedOne) {
  EXPECT_NEAR(WaterViscosity(20), 1.0017e-3, 1e-6);
}

}  // namespace
}  // namespace gdl::testing
