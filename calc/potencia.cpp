// The power of item 5: the double nearest the exact value of a float raised
// to a 16-bit integer, ties to even, with a result below the normal range
// rounded once to its subnormal. It is worked out here with integers alone,
// so that every platform gives the same bits, whatever its pow does.
//
// The base is m 2^e with m odd. Where the exact power's odd part is short
// (m is 1, or m^n fits in 64 bits) it is rounded as it stands; such a power
// may be a double or lie halfway between two. Any other power is neither,
// and it is squeezed between two bounds: a binary fixed-width
// approximation y, every product truncated, with a count c of the
// truncations that the exact value can be above it by, so that it lies in
// [y, y + 4c] in units of y's last bit. When both bounds round to the same
// double, that is the answer; otherwise the width is doubled. The exact
// value of such a power is no closer to a halfway point than its own odd
// part's length allows, so a width of some 786,500 bits always decides; in
// practice the first, 128 bits, always does.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/aritmetica.h"

namespace calc {

namespace {

using Limb = std::uint64_t;

// The same bits as another type (std::bit_cast, which the page's library
// lacks).
template <class To, class From>
To same_bits(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To t;
  std::memcpy(&t, &v, sizeof t);
  return t;
}

// a times b as the high and low limbs of the product.
inline Limb mul_wide(Limb a, Limb b, Limb& low) {
#ifdef __SIZEOF_INT128__
  unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  low = static_cast<Limb>(p);
  return static_cast<Limb>(p >> 64);
#else
  Limb a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  Limb p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  Limb middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  low = (middle << 32) | (p00 & 0xFFFFFFFF);
  return p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
#endif
}

// The double nearest x 2^e, ties to even, for x of n limbs (least
// significant first, not all zero): 0 up to half the least subnormal,
// infinity from halfway between the largest double and 2^1024.
double nearest(const Limb* x, int n, std::int64_t e) {
  const double infinity = std::numeric_limits<double>::infinity();
  int top_limb = n - 1;
  while (x[top_limb] == 0) --top_limb;
  std::int64_t top = 64 * top_limb + 63 - std::countl_zero(x[top_limb]);  // x's highest bit
  if (top + e >= 1024) return infinity;
  // the bits below the result's last: all but 53, or more for a subnormal
  std::int64_t dropped = top + e >= -1022 ? top - 52 : -1074 - e;
  if (dropped > top + 1) return 0;
  Limb kept;
  if (dropped <= 0) {
    kept = x[0] << -dropped;  // then x is below 2^53, all in its first limb
  } else {
    int limb = static_cast<int>(dropped / 64), offset = static_cast<int>(dropped % 64);
    kept = limb < n ? x[limb] >> offset : 0;
    if (offset && limb + 1 < n) kept |= x[limb + 1] << (64 - offset);
    std::int64_t half = dropped - 1;  // the first bit below the last kept
    if (x[half / 64] >> (half % 64) & 1) {
      bool beyond = (x[half / 64] & ((Limb{1} << (half % 64)) - 1)) != 0;
      for (std::int64_t i = 0; i < half / 64 && !beyond; ++i) beyond = x[i] != 0;
      if (beyond || (kept & 1)) ++kept;
    }
  }
  std::int64_t scale = e + dropped;  // the value is kept 2^scale
  if (kept >> 53) {  // rounded up to a power of two
    kept >>= 1;
    ++scale;
  }
  if (!(kept >> 52)) return same_bits<double>(kept);  // subnormal: scale is -1074
  std::int64_t biased = scale + 52 + 1023;
  if (biased >= 2047) return infinity;
  return same_bits<double>(static_cast<Limb>(biased) << 52 | (kept & ((Limb{1} << 52) - 1)));
}

// An approximation from below, y 2^e, y of n limbs with its top bit set,
// of a value within a factor (1 - 2^(1-64n))^c of it.
struct Bound {
  Limb* y;
  std::int64_t e;
  std::int64_t c;
};

// The routines below take the width n in limbs as a Width: the first
// attempt's, 2, as a constant, so that the compiler unrolls their loops for
// it, or an int for the wider ones.
using First = std::integral_constant<int, 2>;

// r = a b, truncated to n limbs; wide has room for 2n.
template <class Width>
void multiply(const Bound& a, const Bound& b, Bound& r, Width n, Limb* wide) {
  for (int i = 0; i < 2 * n; ++i) wide[i] = 0;
  for (int i = 0; i < n; ++i) {
    Limb carry = 0;
    for (int j = 0; j < n; ++j) {
      Limb low, high = mul_wide(a.y[i], b.y[j], low);
      Limb sum = wide[i + j] + low;
      high += sum < low;
      sum += carry;
      high += sum < carry;
      wide[i + j] = sum;
      carry = high;
    }
    wide[i + n] = carry;
  }
  int shift = wide[2 * n - 1] >> 63 ? 0 : 1;  // the product of two tops is at least 2^(128n-2)
  for (int i = 0; i < n; ++i) {
    Limb high = wide[n + i], low = wide[n + i - 1];
    r.y[i] = shift ? high << 1 | low >> 63 : high;
  }
  r.e = a.e + b.e + 64 * n - shift;
  r.c = a.c + b.c + 1;
}

// The base's odd part to the power k (k > 0), or its reciprocal's when
// inverse, in n limbs, worked in space (5n limbs); the result lies in its
// limbs n to 3n.
template <class Width>
Bound power_bound(std::uint32_t m, int k, bool inverse, Width n, Limb* space) {
  Bound base{space, 0, 0}, r{space + n, 0, 0}, t{space + 2 * n, 0, 0};
  Limb* wide = space + 3 * n;
  for (int i = 0; i < n; ++i) base.y[i] = 0;
  int length = 32 - std::countl_zero(m);
  if (inverse) {
    // floor(2^(64n + length - 1) / m), 32 bits at a time from the top
    Limb rest = Limb{1} << (length - 1);
    for (int i = 2 * n - 1; i >= 0; --i) {
      rest <<= 32;
      base.y[i / 2] |= (rest / m) << (i % 2 * 32);
      rest %= m;
    }
    base.e = -(64 * n + length - 1);
    base.c = 1;
  } else {
    base.y[n - 1] = static_cast<Limb>(m) << (64 - length);
    base.e = length - 64 * n;
  }
  for (int i = 0; i < n; ++i) r.y[i] = base.y[i];
  r.e = base.e;
  r.c = base.c;
  for (int b = 30 - std::countl_zero(static_cast<std::uint32_t>(k)); b >= 0; --b) {
    multiply(r, r, t, n, wide);
    std::swap(r, t);
    if (k >> b & 1) {
      multiply(r, base, t, n, wide);
      std::swap(r, t);
    }
  }
  return r;
}

// Whether the bounds of width n on (m 2^e)^k round to the same double,
// which is then in v; worked in space (5n limbs).
template <class Width>
bool nearest_at(std::uint32_t m, std::int64_t e, int k, Width n, Limb* space, double& v) {
  Bound low = power_bound(m, k < 0 ? -k : k, k < 0, n, space);
  std::int64_t scale = low.e + e * k;
  // the upper bound, y + 4c, one limb longer for a carry, where the
  // product's room was
  Limb* high = space + 3 * n;
  Limb add = static_cast<Limb>(4 * low.c);
  for (int i = 0; i < n; ++i) {
    high[i] = low.y[i] + add;
    add = high[i] < add;
  }
  high[n] = add;
  v = nearest(low.y, n, scale);
  return v == nearest(high, n + 1, scale);
}

// The double nearest (m 2^e)^k for m odd and k > 0 when m^k is long, or for
// k < 0 when m > 1: such a power is never a double nor halfway between two.
double nearest_power(std::uint32_t m, std::int64_t e, int k) {
  Limb first[5 * First::value];
  double v;
  if (nearest_at(m, e, k, First{}, first, v)) return v;
  std::vector<Limb> space;
  for (int n = 2 * First::value; n < 32768; n *= 2) {
    space.assign(static_cast<std::size_t>(5 * n), 0);
    if (nearest_at(m, e, k, n, space.data(), v)) break;
  }
  return v;
}

}  // namespace

Resultado<double> potencia(float base, short expoente) {
  if (expoente == 0) return {1};
  if (base == 0) {
    if (expoente < 0) return {0, divisao_por_zero};
    return {expoente % 2 ? static_cast<double>(base) : 0.0};
  }
  const char* grande = "valor grande demais";
  if (base != base) return {static_cast<double>(base)};
  bool negativo = base < 0 && expoente % 2 != 0;
  std::uint32_t bits = same_bits<std::uint32_t>(base);
  std::uint32_t campo = bits >> 23 & 0xFF, m = bits & 0x7FFFFF;
  if (campo == 0xFF) return expoente > 0 ? Resultado<double>{0, grande} : Resultado<double>{negativo ? -0.0 : 0.0};
  std::int64_t e = campo ? static_cast<std::int64_t>(campo) - 150 : -149;
  if (campo) m |= 0x800000;
  int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  double v;
  Limb exato = 1;
  bool curto = m == 1;
  if (!curto && expoente > 0) {
    curto = true;
    for (int i = 0; i < expoente && curto; ++i) {
      if (exato > UINT64_MAX / m) curto = false;
      exato *= m;
    }
  }
  if (curto)
    v = nearest(&exato, 1, e * expoente);
  else
    v = nearest_power(m, e, expoente);
  if (v == std::numeric_limits<double>::infinity()) return {0, grande};
  return {negativo ? -v : v};
}

}  // namespace calc
