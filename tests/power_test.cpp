// The power of item 5 against MPFR's exact power rounded once to a double:
// every exponent from -1100 to 1100 for bases chosen to be hard, the powers
// that lie halfway between two doubles or on the edges of the range, and
// random pairs over both operands' whole range.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "calc/aritmetica.h"
#include "oracle.h"

namespace {

// What the item shows: the double, or infinity for "valor grande demais".
double exact_power(float base, short n) {
  return nearest_double([&](mpfr_t r) {
    mpfr_t b;
    mpfr_init2(b, 24);
    mpfr_set_flt(b, base, MPFR_RNDN);
    int t = mpfr_pow_si(r, b, n, MPFR_RNDN);
    mpfr_clear(b);
    return t;
  });
}

// The number of pairs that disagree, printing the first few.
int differences(float base, short n, int& shown) {
  calc::Resultado<double> r = calc::potencia(base, n);
  double want = exact_power(base, n);
  bool same = std::isinf(want) ? r.falha && std::string(r.falha) == "valor grande demais"
                               : !r.falha && bits_of(r.valor) == bits_of(want);
  if (same) return 0;
  if (shown++ < 10)
    ADD_FAILURE() << std::hexfloat << base << " ^ " << n << ": " << (r.falha ? r.falha : "") << r.valor << ", exact "
                  << want;
  return 1;
}

TEST(Power, EveryExponentOfHardBasesIsTheNearestDouble) {
  const float bases[] = {10, 2, 3, 5, 7, 0.1f, 0.3f, 1.1f, 1.0001f, 9.99f, 123.456f, -3, -0.1f, -7, 0.5f, 1, -1,
                         FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, float_of(3), float_of(0x7FFFFF), float_of(0x400001),
                         std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f), std::nextafter(-1.0f, 0.0f),
                         16777215.0f, 0.999f, 1.5f, 25, 3.40282e38f, 1e-38f};
  int wrong = 0, shown = 0;
  for (float b : bases)
    for (int n = -1100; n <= 1100; ++n) wrong += differences(b, static_cast<short>(n), shown);
  EXPECT_EQ(wrong, 0);
}

// Powers whose odd part is short are doubles or lie halfway between two:
// those of small odd numbers, shifted to land on the edges of the normal
// range, in the subnormals, around half the least subnormal and on both
// sides of the overflow.
TEST(Power, ShortPowersRoundTiesToEvenAtEveryScale) {
  int wrong = 0, shown = 0;
  for (std::uint32_t m = 3; m < 200; m += 2) {
    std::uint64_t p = 1;
    for (int n = 1; p <= UINT64_MAX / m; ++n) {
      p *= m;
      for (int e = -150; e <= 127; ++e) {
        float base = std::ldexp(static_cast<float>(m), e);
        if (base == 0 || std::isinf(base) || std::ldexp(base, -e) != static_cast<float>(m)) continue;
        // only where the value lands near an edge of the range, or is in it
        double scale = n * (e + std::log2(static_cast<double>(m)));
        if (std::fabs(scale) > 40 && std::fabs(std::fabs(scale) - 1024) > 60 && std::fabs(scale + 1074) > 60) continue;
        wrong += differences(base, static_cast<short>(n), shown);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Power, TiesGoToTheEvenDouble) {
  struct Case { float base; short n; double want; };
  const Case cases[] = {
      {10, 23, 99999999999999991611392.0},  // 10^23, exactly between ...1611392 and ...8388608
      {5, 23, 11920928955078124.0},         // 5^23 = 11920928955078125
      {3, 34, 16677181699666568.0},         // 3^34 = 16677181699666569
      {7, 19, 11398895185373144.0},         // 7^19 = 11398895185373143
      {0.5f, 1075, 0.0},                    // half the least subnormal
      {-0.5f, 1075, -0.0},
      {FLT_TRUE_MIN, 8, 0.0},               // 2^-1192
  };
  for (const Case& c : cases) {
    calc::Resultado<double> r = calc::potencia(c.base, c.n);
    EXPECT_EQ(bits_of(r.valor), bits_of(c.want)) << c.base << " ^ " << c.n << ": " << std::hexfloat << r.valor;
    EXPECT_EQ(bits_of(exact_power(c.base, c.n)), bits_of(c.want)) << "the oracle, " << c.base << " ^ " << c.n;
  }
}

TEST(Power, RandomPairsOverBothRanges) {
  std::mt19937 random(20240611);
  int wrong = 0, shown = 0;
  for (int i = 0; i < 40000; ++i) {
    float base = float_of(static_cast<std::uint32_t>(random()));
    if (std::isnan(base) || std::isinf(base)) continue;
    wrong += differences(base, static_cast<short>(random()), shown);
  }
  // near 1, where the largest exponents stay in range
  for (int i = 0; i < 20000; ++i) {
    float base = float_of(0x3F800000u + static_cast<std::uint32_t>(random() % 0x20000) - 0x10000);
    wrong += differences(base, static_cast<short>(random()), shown);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Power, ZeroAndTheExponentZero) {
  EXPECT_EQ(calc::potencia(0, 0).valor, 1);
  EXPECT_EQ(calc::potencia(FLT_MAX, 0).valor, 1);
  EXPECT_EQ(calc::potencia(0, 5).valor, 0);
  EXPECT_EQ(bits_of(calc::potencia(-0.0f, 3).valor), bits_of(-0.0));
  EXPECT_STREQ(calc::potencia(0, -1).falha, calc::divisao_por_zero);
  EXPECT_STREQ(calc::potencia(-0.0f, -32768).falha, calc::divisao_por_zero);
}

}  // namespace
