#include "analysis/temperature_correction.h"

#include <cmath>

#include "shared_data/program_data.h"

namespace gdl {

double WaterViscosity(double temperature_c) {
  return 2.414e-5 * std::pow(10.0, 247.8 / (temperature_c + 133.15));
}

double SettlingVelocity(double diameter_m, double temperature_c) {
  const double nu = WaterViscosity(temperature_c) / WaterDensity;
  const double rgd = SubmergedDensity * Gravity * diameter_m;
  return rgd * diameter_m /
         (ViscousConstant * nu + std::sqrt(0.75 * DragConstant * rgd * diameter_m * diameter_m));
}

std::array<double, PhiBoundaries> CorrectedClassTimes(double water_temperature_c,
                                                      double reference_c) {
  std::array<double, PhiBoundaries> times{};
  for (int k = 1; k <= PhiBoundaries; ++k) {
    const double phi = -2 + 0.5 * k;
    const double diameter_m = std::exp2(-phi) / 1000;
    // The ratio first, so that at the reference temperature it is exactly 1.
    const double slowing = SettlingVelocity(diameter_m, reference_c) /
                           SettlingVelocity(diameter_m, water_temperature_c);
    times[static_cast<std::size_t>(k - 1)] = static_cast<double>(ClassTimes[k]) * slowing;
  }
  return times;
}

}  // namespace gdl
