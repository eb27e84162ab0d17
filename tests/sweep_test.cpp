// Every 16-bit input through the integer functions, against computations
// written here another way: 64-bit arithmetic reduced modulo 65536 at the
// end, and the standard library's own digit conversion.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/conversoes.h"
#include "calc/funcoes.h"

namespace {

short wrap(std::int64_t v) { return static_cast<short>(static_cast<std::uint16_t>(v & 0xFFFF)); }

TEST(Sweep, FatOfEveryInput) {
  std::uint64_t factorial = 1;  // n! mod 65536, n counting up
  for (int n = -32768; n <= 32767; ++n) {
    if (n >= 2) factorial = factorial * static_cast<std::uint64_t>(n) % 65536;
    ASSERT_EQ(calc::fat(static_cast<short>(n)), wrap(n <= 1 ? 1 : static_cast<std::int64_t>(factorial))) << n;
  }
}

TEST(Sweep, FiboOfEveryInputIsTheIndexReadUnsigned) {
  std::vector<std::uint32_t> f(65536);
  f[0] = 0;
  f[1] = 1;
  for (int i = 2; i < 65536; ++i) f[i] = (f[i - 1] + f[i - 2]) % 65536;
  for (int n = -32768; n <= 32767; ++n)
    ASSERT_EQ(calc::fibo(static_cast<short>(n)), wrap(f[static_cast<std::uint16_t>(n)])) << n;
}

std::string digits(unsigned v, int base) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v, base).ptr;
  return std::string(buf, end);
}

TEST(Sweep, ItoaOfEveryInputInEveryRadixAndBinaryBack) {
  for (int n = -32768; n <= 32767; ++n) {
    short v = static_cast<short>(n);
    unsigned u = static_cast<std::uint16_t>(v);
    calc::Digitos b;
    for (int base : {2, 8, 16}) ASSERT_EQ(calc::itoa(v, b, base), digits(u, base)) << n << " radix " << base;
    ASSERT_EQ(calc::itoa(v, b, 10), std::to_string(n));
    ASSERT_EQ(calc::binario(calc::itoa(v, b, 2)), v) << n;
  }
}

const short grid[] = {-32768, -32767, -256, -255, -3, -2, -1, 0, 1, 2, 3, 17, 181, 255, 256, 32766, 32767};

TEST(Sweep, ArithmeticProgressionOverAGrid) {
  for (short a1 : grid)
    for (short r : grid)
      for (short n : grid)
        ASSERT_EQ(calc::termo_pa(a1, r, n), wrap((static_cast<std::int64_t>(n) - 1) * r + a1))
            << a1 << ' ' << r << ' ' << n;
}

// q to the power k: for k of 0 or more, by k multiplications modulo 65536;
// for a negative k, the integer part of 1 / q^-k in extended precision.
short power(short q, int k) {
  if (k >= 0) {
    std::uint64_t p = 1;
    for (int i = 0; i < k; ++i) p = p * static_cast<std::uint16_t>(q) % 65536;
    return wrap(static_cast<std::int64_t>(p));
  }
  return wrap(static_cast<std::int64_t>(std::trunc(std::pow(static_cast<long double>(q), k))));
}

TEST(Sweep, GeometricProgressionOverAGrid) {
  for (short a1p : grid)
    for (short q : grid)
      for (short np : grid) {
        calc::Resultado<short> t = calc::termo_pg(a1p, q, np);
        int k = static_cast<short>(np - 1);
        if (q == 0 && k < 0) {
          ASSERT_EQ(t.falha, calc::divisao_por_zero) << q << ' ' << np;
          continue;
        }
        ASSERT_EQ(t.falha, nullptr);
        ASSERT_EQ(t.valor, wrap(static_cast<std::int64_t>(a1p) * power(q, k))) << a1p << ' ' << q << ' ' << np;
      }
}

TEST(Sweep, GeometricTermMatchesTheExtendedPowerBelow2To63) {
  // a 64-bit significand holds every such power exactly
  for (short q = -40; q <= 40; ++q)
    for (int k = 0; k < 64; ++k) {
      long double p = std::pow(static_cast<long double>(q), k);
      if (std::fabs(p) >= 0x1p63L) break;
      short expected = wrap(static_cast<std::int64_t>(p));
      ASSERT_EQ(calc::termo_pg(1, q, static_cast<short>(k + 1)).valor, expected) << q << '^' << k;
    }
}

}  // namespace
