// The computations, called alone, as the dialogues call them: the
// arithmetic, the conversions, the trigonometric functions, the integer
// functions and the matrix product; then every 16-bit input through the
// integer functions.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/aritmetica.h"
#include "calc/conversoes.h"
#include "calc/funcoes.h"
#include "calc/matriz.h"
#include "calc/trigonometria.h"
#include "text/latin1.h"

namespace {

using namespace text::literals;

// 0.1f is about 0.10000000149, and the product must carry that error on in double: about
// 0.3000000045, neither 0.3 nor a result rounded back to float. The two failing powers pass the
// greatest double, just under 2^1024: 0.5^-1074 is 2^1074, and 3^32767 is far beyond it.
TEST(Arithmetic, ResultsAreDoublesFromTheSingleOperands) {
  EXPECT_EQ(calc::multiplica(0.1f, 3.0f).valor, static_cast<double>(0.1f) * 3.0);
  EXPECT_EQ(calc::potencia(2.0f, 62).valor, std::ldexp(1.0, 62));
  EXPECT_EQ(calc::potencia(-2.0f, 3).valor, -8.0);
  EXPECT_STREQ(calc::potencia(-3.0f, 32767).falha, "valor grande demais");
  EXPECT_STREQ(calc::potencia(0.5f, -1074).falha, "valor grande demais");
}

TEST(Itoa, WritesEveryRadixInFull) {
  // Radix 10 shows the sign; the other three show the 16-bit pattern read as unsigned, so -2 is
  // "fffe" in hexadecimal but "-2" in decimal.
  struct Case { short v; const char *bin, *hex, *oct, *dec; };
  const Case cases[] = {
      {10, "1010", "a", "12", "10"},
      {255, "11111111", "ff", "377", "255"},
      {0, "0", "0", "0", "0"},
      {-1, "1111111111111111", "ffff", "177777", "-1"},
      {512, "1000000000", "200", "1000", "512"},
      {32767, "111111111111111", "7fff", "77777", "32767"},
      {-32768, "1000000000000000", "8000", "100000", "-32768"},
      {-2, "1111111111111110", "fffe", "177776", "-2"},
  };
  for (const Case& c : cases) {
    // One buffer serves the four radices, so each text is compared before the next call writes
    // over it. The longest here is 16 binary digits and the terminator.
    calc::Digitos b;
    EXPECT_STREQ(calc::itoa(c.v, b, 2), c.bin) << c.v;
    EXPECT_STREQ(calc::itoa(c.v, b, 16), c.hex) << c.v;
    EXPECT_STREQ(calc::itoa(c.v, b, 8), c.oct) << c.v;
    EXPECT_STREQ(calc::itoa(c.v, b, 10), c.dec) << c.v;
  }
}

// More than 16 digits are no error: the high ones fall off. Seventeen ones are 131071, whose low
// 16 bits are 65535, read as -1; a one and sixteen zeros is 65536, which leaves 0.
TEST(Binario, IsTheLow16BitsOfTheNumber) {
  struct Case { const char* s; short v; };
  const Case cases[] = {{"101", 5},  {"000", 0}, {"1", 1}, {"111111111", 511},
                        {"1111111111111111", -1}, {"1000000000000000", -32768},
                        {"11111111111111111", -1}, {"10000000000000000", 0},
                        {"000000000000000000000000000000101", 5}};
  for (const Case& c : cases) EXPECT_EQ(calc::binario(c.s), c.v) << c.s;
}

TEST(Trigonometry, SixFunctionsAtTheAnglesThatMatter) {
  // The angle is in radians, so 90 has the sine 0.893997. The values stand in the order of the
  // function index: sine, cosine, tangent, cotangent, cosecant, secant; nullptr marks a division
  // by zero, as for the cotangent and cosecant of 0.
  struct Case { short angle; const char* values[6]; };
  const Case cases[] = {
      {0, {"0.000000", "1.000000", "0.000000", nullptr, nullptr, "1.000000"}},
      {1, {"0.841471", "0.540302", "1.557408", "0.642093", "1.188395", "1.850816"}},
      {90, {"0.893997", "-0.448074", "-1.995200", "-0.501203", "1.118572", "-2.231776"}},
      {-1, {"-0.841471", "0.540302", "-1.557408", "-0.642093", "-1.188395", "1.850816"}},
  };
  for (const Case& c : cases)
    for (int f = 0; f < 6; ++f) {
      calc::Resultado<double> r = calc::trigonometrica(f, c.angle);
      if (!c.values[f]) {
        EXPECT_STREQ(r.falha, "divisão por zero"_latin1) << c.angle << ' ' << f;
        continue;
      }
      // A failure here leaves the test at once, so a value that comes with a failure message is
      // not printed and compared.
      ASSERT_EQ(r.falha, nullptr);
      char text[32];
      std::snprintf(text, sizeof text, "%f", r.valor);
      EXPECT_STREQ(text, c.values[f]) << c.angle << ' ' << f;
    }
}

struct Value {
  short in, out;
};

// 8! = 40320 comes out as 40320 - 65536 = -25216. 16! holds the factor 2 exactly 15 times, which
// leaves just the top bit, -32768; the odd 17 keeps it, and 18 adds one more 2, so from there on
// the result stays 0. An n of 1 or less, negatives included, gives 1.
TEST(Fat, WrapsIn16Bits) {
  const Value cases[] = {{0, 1},  {1, 1},       {-1, 1},      {-32768, 1}, {5, 120}, {7, 5040},
                         {8, -25216}, {16, -32768}, {17, -32768}, {18, 0},     {32767, 0}};
  for (Value c : cases) EXPECT_EQ(calc::fat(c.in), c.out) << c.in;
}

TEST(Fibo, IsTheRecursionsValueForEveryInput) {
  // a negative n wraps to the index 65536 + n
  const Value cases[] = {{0, 0},          {1, 1},     {2, 1},        {10, 55},     {23, 28657},
                         {24, -19168},    {-1, 1762}, {-2, -5287},   {-32768, 3525}, {32767, -1763}};
  // F(24) = 46368 is the first term past 32767 and shows as 46368 - 65536 = -19168.
  for (Value c : cases) EXPECT_EQ(calc::fibo(c.in), c.out) << c.in;
}

// The term is a1 + (n - 1) * r for an n of 0 or less too: with 2, 3, 0 it is 2 - 3 = -1, and with
// 0, -7, -2 it is -3 * -7 = 21. 32767 + 1 wraps to -32768.
TEST(Progressions, ArithmeticTermWraps) {
  struct Case { short a1, r, n, out; };
  const Case cases[] = {{2, 3, 5, 14}, {9, 3, 1, 9}, {2, 3, 0, -1}, {32767, 1, 2, -32768}, {0, -7, -2, 21}};
  for (Case c : cases) EXPECT_EQ(calc::termo_pa(c.a1, c.r, c.n), c.out) << c.a1 << ' ' << c.r << ' ' << c.n;
}

TEST(Progressions, GeometricTermIsTheLow16BitsOfTheExactPower) {
  // The term is a1p * q^(np - 1). A negative exponent cuts the power to an integer before the
  // product: 4, 2, -3 has 2^-4, cut to 0, while a q of 1 or -1 keeps its size, so 4, -1, 0 gives 4
  // * -1 = -4.
  struct Case { short a1p, q, np, out; };
  const Case cases[] = {
      {3, 2, 4, 24},  {7, 5, 1, 7},       {3, 2, 0, 0},    {5, -2, 4, -40},
      {1, 3, 35, 12937},                 // 3^34; a power held in a double gives 12936
      {1, 2, 17, 0},                     // 2^16 wraps to 0
      {1, 3, -32768, -21845},            // np - 1 wraps to 32767
      {4, 1, -9, 4},  {4, -1, 0, -4},     {4, -1, -1, 4}, // negative exponents: 1 / q^k
      {4, 2, -3, 0},  {4, -3, 0, 0},      {6, 0, 1, 6},  // 0^0 is 1
      {6, 0, 5, 0}};
  for (Case c : cases) {
    calc::Resultado<short> t = calc::termo_pg(c.a1p, c.q, c.np);
    EXPECT_EQ(t.falha, nullptr);
    EXPECT_EQ(t.valor, c.out) << c.a1p << ' ' << c.q << ' ' << c.np;
  }
  // An np of 0 makes the exponent -1, which for a q of 0 is a division by zero. EXPECT_EQ on C
  // strings compares addresses, so the shared constant itself must come back, not a copy of its
  // text.
  EXPECT_EQ(calc::termo_pg(1, 0, 0).falha, calc::divisao_por_zero);
  EXPECT_EQ(calc::termo_pg(1, 0, -40).falha, calc::divisao_por_zero);
}

TEST(MatrixProduct, ProductOfTheFullSize) {
  calc::Matriz a, b, c;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      // a is three times the identity matrix, so the product is b with its elements tripled:
      // b[0][5] = 5 gives 15. As b's elements all differ, a swapped row and column would show.
      a[i][j] = static_cast<short>(i == j ? 3 : 0);
      b[i][j] = static_cast<short>(1000 * i + j);
    }
  calc::produto(a, b, c, 10, 10, 10);
  EXPECT_EQ(c[9][9], static_cast<short>(3 * 9009));  // wraps past 32767
  EXPECT_EQ(c[0][5], 15);
}

// Every element of a product with more rows than columns, and each one
// worked out: c holds beforehand a value that no element here comes to.
TEST(MatrixProduct, ATallerThanWideProductInFull) {
  calc::Matriz a{{1}, {2}, {3}}, b{{4, 5}}, c;
  for (auto& row : c)
    for (short& v : row) v = 12345;
  // The sizes are a's rows, the length common to a's rows and b's columns, and b's columns. With
  // that length 1, an element is a single product: row 3, column 2 is 3 * 5 = 15.
  calc::produto(a, b, c, 3, 1, 2);
  const short want[3][2] = {{4, 5}, {8, 10}, {12, 15}};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 2; ++i) EXPECT_EQ(c[k][i], want[k][i]) << "row " << k + 1 << ", column " << i + 1;
}

// Every 16-bit input through the integer functions, against computations
// written here another way: 64-bit arithmetic reduced modulo 65536 at the
// end, and the standard library's own digit conversion.

short wrap(std::int64_t v) { return static_cast<short>(static_cast<std::uint16_t>(v & 0xFFFF)); }

TEST(Sweep, FatOfEveryInput) {
  std::uint64_t factorial = 1;  // n! mod 65536, n counting up
  // The counter is an int because a short could not pass 32767 to end the loop.
  for (int n = -32768; n <= 32767; ++n) {
    // Reducing at each step does not change the result modulo 65536, and keeps the product under
    // 2^31, where the full factorial would soon overflow 64 bits.
    if (n >= 2) factorial = factorial * static_cast<std::uint64_t>(n) % 65536;
    ASSERT_EQ(calc::fat(static_cast<short>(n)), wrap(n <= 1 ? 1 : static_cast<std::int64_t>(factorial))) << n;
  }
}

TEST(Sweep, FiboOfEveryInputIsTheIndexReadUnsigned) {
  // One entry for each unsigned 16-bit index: n = -1 is checked against f[65535]. Reduced terms
  // add up to less than 131072, well inside 32 bits.
  std::vector<std::uint32_t> f(65536);
  f[0] = 0;
  f[1] = 1;
  for (std::size_t i = 2; i < f.size(); ++i) f[i] = (f[i - 1] + f[i - 2]) % 65536;
  for (int n = -32768; n <= 32767; ++n)
    ASSERT_EQ(calc::fibo(static_cast<short>(n)), wrap(f[static_cast<std::uint16_t>(n)])) << n;
}

std::string digits(unsigned v, int base) {
  char buf[32];
  // to_chars writes no terminator, so the string is built from the range up to the end it returns.
  // The buffer's 32 places hold a 32-bit unsigned even in radix 2.
  auto end = std::to_chars(buf, buf + sizeof buf, v, base).ptr;
  return std::string(buf, end);
}

TEST(Sweep, ItoaOfEveryInputInEveryRadixAndBinaryBack) {
  for (int n = -32768; n <= 32767; ++n) {
    short v = static_cast<short>(n);
    unsigned u = static_cast<std::uint16_t>(v);
    calc::Digitos b;
    // These radices are checked against u, the unsigned pattern, and radix 10 below against the
    // signed n.
    for (int base : {2, 8, 16}) ASSERT_EQ(calc::itoa(v, b, base), digits(u, base)) << n << " radix " << base;
    ASSERT_EQ(calc::itoa(v, b, 10), std::to_string(n));
    ASSERT_EQ(calc::binario(calc::itoa(v, b, 2)), v) << n;
  }
}

// Values where 16-bit arithmetic turns: both ends of the range, the signs around 0, 256, whose
// square is 65536 and wraps to 0, and 181, whose square 32761 is the last below 32768.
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
    // Taking q as unsigned keeps its residue, so a negative base needs no sign handling: -2
    // becomes 65534, whose square leaves 4. Both factors are under 65536, so the product fits.
    for (int i = 0; i < k; ++i) p = p * static_cast<std::uint16_t>(q) % 65536;
    return wrap(static_cast<std::int64_t>(p));
  }
  // The caller must rule out q = 0 here: its negative power is infinite and has no integer
  // conversion. A q of 1 or -1 gives 1 or -1, and a larger one is cut to 0.
  return wrap(static_cast<std::int64_t>(std::trunc(std::pow(static_cast<long double>(q), k))));
}

TEST(Sweep, GeometricProgressionOverAGrid) {
  for (short a1p : grid)
    for (short q : grid)
      for (short np : grid) {
        calc::Resultado<short> t = calc::termo_pg(a1p, q, np);
        // The exponent wraps as a short: an np of -32768 gives 32767, which takes the branch of
        // the positive powers and is no division by zero even for q = 0.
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
      // From 2^63 on the conversion to 64 bits could overflow. Sizes grow with k once |q| is 2 or
      // more, so stopping here skips no smaller power; with a |q| of 0 or 1 the loop runs to its
      // end.
      if (std::fabs(p) >= 0x1p63L) break;
      short expected = wrap(static_cast<std::int64_t>(p));
      // A first term of 1 leaves the bare power, and position k + 1 has the exponent k.
      ASSERT_EQ(calc::termo_pg(1, q, static_cast<short>(k + 1)).valor, expected) << q << '^' << k;
    }
}

}  // namespace
