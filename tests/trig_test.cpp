// Sine, cosine and tangent of every 16-bit angle against MPFR: each is the
// double nearest the exact value, so the reciprocals formed from them are
// the same wherever the program runs.
#include <gtest/gtest.h>

#include <cstdio>

#include "calc/trigonometria.h"
#include "oracle.h"

namespace {

TEST(Trigonometry, EveryAngleIsTheNearestDouble) {
  using Mpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  const Mpfr functions[] = {mpfr_sin, mpfr_cos, mpfr_tan};
  mpfr_t x;
  mpfr_init2(x, 16);
  int wrong = 0;
  for (int f = 0; f < 3; ++f)
    for (int n = -32768; n <= 32767; ++n) {
      mpfr_set_si(x, n, MPFR_RNDN);
      double want = nearest_double([&](mpfr_t r) { return functions[f](r, x, MPFR_RNDN); });
      double got = calc::trigonometrica(f, static_cast<short>(n)).valor;
      if (bits_of(got) != bits_of(want) && wrong++ < 10)
        ADD_FAILURE() << "function " << f << " of " << n << ": " << std::hexfloat << got << ", nearest " << want;
    }
  mpfr_clear(x);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
