// The class times hold for water at the tube's calibration temperature.
// Warmer water is less viscous and grains settle faster, so each class time
// is scaled by the ratio of settling velocities of its limit's grain size at
// the two temperatures: Ferguson and Church (2004), "A simple universal
// equation for grain settling velocity", J. Sediment. Res. 74(6), 933-937,
//   w = R g D^2 / (C1 nu + sqrt(0.75 C2 R g D^3)),
// with natural grains' C1 = 18 and C2 = 1.0, quartz in water R = 1.65 and
// the water's kinematic viscosity nu = mu(T) / 1000 kg/m^3 from
//   mu(T) = 2.414e-5 x 10^(247.8 / (T + 133.15)) Pa s, T in degrees Celsius.
#pragma once

#include <array>

#include "analysis/phi_distribution.h"

namespace gdl {

inline constexpr double ReferenceWaterTemperature = 20;  // the class tables' calibration
inline constexpr double SubmergedDensity = 1.65;         // R
inline constexpr double Gravity = 9.80665;               // m/s^2
inline constexpr double ViscousConstant = 18;            // C1
inline constexpr double DragConstant = 1.0;              // C2
inline constexpr double WaterDensity = 1000;             // kg/m^3

// Dynamic viscosity of water in Pa s.
double WaterViscosity(double temperature_c);
// Settling velocity in m/s of a natural grain of diameter `diameter_m`.
double SettlingVelocity(double diameter_m, double temperature_c);

// ClassTimes(k) x w(D_k, reference) / w(D_k, water) for boundaries 1 to
// 12, D_k the diameter of phi -2 + 0.5 k (entry k - 1 here).
std::array<double, PhiBoundaries> CorrectedClassTimes(
    double water_temperature_c, double reference_c = ReferenceWaterTemperature);

}  // namespace gdl
