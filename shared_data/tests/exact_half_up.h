// The oracle of the picture format's digits, for its tests.
#pragma once

#include <gmpxx.h>

#include <cmath>
#include <string>

#include "shared_data/numbers.h"

namespace gdl::testing {

// The oracle: the exact value. A long double is m x 2^e with a 64-bit
// integer m, so value x 10^decimals is m x 10^decimals / 2^-e exactly; its
// integer part is the digits kept, and what remains is rounded half up by
// comparing it with one half. Big integers keep every digit, however far
// the binary exponent reaches.
inline std::string ExactHalfUp(Extended magnitude, int decimals) {
  int exponent = 0;
  const Extended fraction = std::frexp(magnitude, &exponent);
  mpz_class scaled{std::to_string(static_cast<unsigned long long>(std::ldexp(fraction, 64)))};
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
  scaled *= ten_power;
  const long shift = 64L - exponent;  // value x 10^decimals = scaled / 2^shift
  mpz_class kept;
  if (shift <= 0) {
    mpz_mul_2exp(kept.get_mpz_t(), scaled.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
  } else {
    mpz_fdiv_q_2exp(kept.get_mpz_t(), scaled.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    mpz_class rest;
    mpz_fdiv_r_2exp(rest.get_mpz_t(), scaled.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    // rest / 2^shift >= 1/2
    if (mpz_sizeinbase(rest.get_mpz_t(), 2) == static_cast<std::size_t>(shift) && rest != 0) ++kept;
  }
  std::string digits = kept.get_str();
  if (digits.size() < static_cast<std::size_t>(decimals) + 1)
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return digits;
}

}  // namespace gdl::testing
