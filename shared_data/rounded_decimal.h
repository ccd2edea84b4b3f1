// The digits of the picture formats: a magnitude with a fixed number of
// decimals, a half rounded away from zero as the pictures of BASIC do (unlike
// the conversion to an integer).
#pragma once

#include <string>

#include "shared_data/numbers.h"

namespace gdl {

// `magnitude` (not negative) as "INTEGER.DECIMALS", or "INTEGER" without
// decimals; values from 1e100 on, infinities and NaN in exponent form.
std::string RoundedDecimal(Extended magnitude, int decimals);

}  // namespace gdl
