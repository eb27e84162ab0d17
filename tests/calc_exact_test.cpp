// The computations whose results are the program's own code, against MPFR
// as the exact reference (libmpfr-dev, the tests' alone): each is the double
// nearest the exact value, rounded once, ties to even, subnormals included.
// The power of item 5 to every exponent from -1100 to 1100 for bases chosen
// to be hard, at the ties and the edges of the range, and over random pairs;
// the six trigonometric functions at every 16-bit angle; the logarithm of
// item 6 over floats of every exponent.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "calc/aritmetica.h"
#include "calc/trigonometria.h"

namespace {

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
double nearest_double(const std::function<int(mpfr_t)>& compute) {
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
std::uint64_t bits_of(double d) { return std::bit_cast<std::uint64_t>(d); }

// The float of these bits.
float float_of(std::uint32_t bits) { return std::bit_cast<float>(bits); }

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

// The number of pairs that disagree (0 or 1), printing the first few.
int power_differences(float base, short n, int& shown) {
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
  for (float b : bases) {
    for (int n = -1100; n <= 1100; ++n) wrong += power_differences(b, static_cast<short>(n), shown);
    // and the longest powers, where most squarings are of long numbers
    for (int n : {-32768, -32767, 32766, 32767}) wrong += power_differences(b, static_cast<short>(n), shown);
  }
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
        wrong += power_differences(base, static_cast<short>(n), shown);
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
    wrong += power_differences(base, static_cast<short>(random()), shown);
  }
  // near 1, where the largest exponents stay in range
  for (int i = 0; i < 20000; ++i) {
    float base = float_of(0x3F800000u + static_cast<std::uint32_t>(random() % 0x20000) - 0x10000);
    wrong += power_differences(base, static_cast<short>(random()), shown);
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

// Whether the logarithm of a disagrees (0 or 1), printing the first few.
int log_differences(float a, int& shown) {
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
      if (e || m) wrong += log_differences(float_of(e << 23 | m), shown);
    for (int i = 0; i < 64; ++i) wrong += log_differences(float_of(e << 23 | (random() & 0x7FFFFF)), shown);
  }
  for (int i = -4096; i <= 4096; ++i)
    wrong += log_differences(float_of(static_cast<std::uint32_t>(0x3F800000 + i)), shown);
  float power = 1;
  for (int i = 0; i <= 38; ++i, power *= 10) wrong += log_differences(power, shown);
  for (int i = 0; i < 200000; ++i)
    wrong += log_differences(float_of(static_cast<std::uint32_t>((random() & 0x7FFFFFFF) % 0x7F800000u + 1)), shown);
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
