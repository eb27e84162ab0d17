// The logarithm of item 6 against MPFR's, rounded once to a double: every
// exponent of the floats with hard and random significands, subnormals and
// the largest among them, the floats nearest 1, the powers of ten, and
// random floats over the whole range.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <random>
#include <string>

#include "calc/aritmetica.h"
#include "oracle.h"

namespace {

int differences(float a, int& shown) {
  double want = nearest_double([&](mpfr_t r) {
    mpfr_t x;
    mpfr_init2(x, 24);
    mpfr_set_flt(x, a, MPFR_RNDN);
    int t = mpfr_log10(r, x, MPFR_RNDN);
    mpfr_clear(x);
    return t;
  });
  calc::Resultado<double> got = calc::logaritmo(a);
  if (!got.falha && bits_of(got.valor) == bits_of(want)) return 0;
  if (shown++ < 10)
    ADD_FAILURE() << std::hexfloat << "log10 " << a << ": " << (got.falha ? got.falha : "") << got.valor
                  << ", nearest " << want;
  return 1;
}

TEST(Logarithm, FloatsOfEveryExponentAreTheNearestDouble) {
  const std::uint32_t significands[] = {0, 1, 2, 3, 0x7FFFFF, 0x7FFFFE, 0x400000, 0x3FFFFF, 0x400001, 0x555555,
                                        0x2AAAAA, 0x1A827A, 0x3504F3};
  std::mt19937 random(7);
  int wrong = 0, shown = 0;
  for (std::uint32_t e = 0; e <= 254; ++e) {  // 0: the subnormals
    for (std::uint32_t m : significands)
      if (e || m) wrong += differences(float_of(e << 23 | m), shown);
    for (int i = 0; i < 64; ++i) wrong += differences(float_of(e << 23 | (random() & 0x7FFFFF)), shown);
  }
  for (int i = -4096; i <= 4096; ++i) wrong += differences(float_of(0x3F800000u + i), shown);
  float power = 1;
  for (int i = 0; i <= 38; ++i, power *= 10) wrong += differences(power, shown);
  for (int i = 0; i < 200000; ++i) wrong += differences(float_of((random() & 0x7FFFFFFF) % 0x7F800000u + 1), shown);
  EXPECT_EQ(wrong, 0);
}

TEST(Logarithm, PowersOfTenAreExactAndNonPositiveIsUndefined) {
  float power = 1;
  for (int i = 0; i <= 10; ++i, power *= 10) EXPECT_EQ(calc::logaritmo(power).valor, i) << power;
  EXPECT_EQ(bits_of(calc::logaritmo(1).valor), bits_of(0.0));
  for (float a : {0.0f, -0.0f, -1.0f, -FLT_TRUE_MIN, -FLT_MAX})
    EXPECT_EQ(std::string(calc::logaritmo(a).falha), "indefinido") << a;
}

}  // namespace
