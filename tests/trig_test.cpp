// The six trigonometric functions of every 16-bit angle against MPFR: each
// is the double nearest the exact value, the same wherever the program runs.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/trigonometria.h"
#include "oracle.h"

namespace {

TEST(Trigonometry, EveryAngleIsTheNearestDouble) {
  using Mpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  const Mpfr functions[] = {mpfr_sin, mpfr_cos, mpfr_tan, mpfr_cot, mpfr_csc, mpfr_sec};
  mpfr_t x;
  mpfr_init2(x, 16);
  int wrong = 0;
  for (int f = 0; f < 6; ++f)
    for (int n = -32768; n <= 32767; ++n) {
      mpfr_set_si(x, n, MPFR_RNDN);
      double want = nearest_double([&](mpfr_t r) { return functions[f](r, x, MPFR_RNDN); });
      calc::Resultado<double> got = calc::trigonometrica(f, static_cast<short>(n));
      // the cotangent and cosecant of 0, infinite, are a division by zero
      bool same = std::isinf(want) ? got.falha == calc::divisao_por_zero
                                   : !got.falha && bits_of(got.valor) == bits_of(want);
      if (!same && wrong++ < 10)
        ADD_FAILURE() << "function " << f << " of " << n << ": " << std::hexfloat << got.valor << ", nearest " << want;
    }
  mpfr_clear(x);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
