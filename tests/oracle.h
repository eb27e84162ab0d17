// MPFR as the exact reference: values rounded once to a double, subnormals
// included, as IEEE 754's round to nearest, ties to even, gives them.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <functional>

// A double's exponent range in MPFR's terms, for as long as it lives.
class DoubleRange {
 public:
  DoubleRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
  ~DoubleRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }

 private:
  mpfr_exp_t emin_, emax_;
};

// The double nearest what compute(result) puts in a 53-bit result, where
// compute returns MPFR's ternary value; an overflow gives infinity.
inline double nearest_double(const std::function<int(mpfr_t)>& compute) {
  DoubleRange range;
  mpfr_t r;
  mpfr_init2(r, 53);
  int t = compute(r);
  t = mpfr_subnormalize(r, t, MPFR_RNDN);
  double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return d;
}

// The bits of a double, to compare two as a test should: -0 is not 0.
inline std::uint64_t bits_of(double d) { return std::bit_cast<std::uint64_t>(d); }

// The float of these bits.
inline float float_of(std::uint32_t bits) { return std::bit_cast<float>(bits); }
