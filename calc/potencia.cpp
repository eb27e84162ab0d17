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

// The numbers are held in 64-bit words, the least significant first.
using Palavra = std::uint64_t;

// The same bits as another type (std::bit_cast, which the page's library
// lacks).
template <class Para, class De>
Para mesmos_bits(De v) {
  static_assert(sizeof(Para) == sizeof(De));
  Para p;
  std::memcpy(&p, &v, sizeof p);
  return p;
}

// a b as its high word, returned, and its low word.
inline Palavra produto_largo(Palavra a, Palavra b, Palavra& baixo) {
#ifdef __SIZEOF_INT128__
  __extension__ typedef unsigned __int128 Dupla;  // a compiler's own type, not ISO C++'s
  Dupla p = static_cast<Dupla>(a) * b;
  baixo = static_cast<Palavra>(p);
  return static_cast<Palavra>(p >> 64);
#else
  Palavra a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  Palavra p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  Palavra meio = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  baixo = (meio << 32) | (p00 & 0xFFFFFFFF);
  return p11 + (p01 >> 32) + (p10 >> 32) + (meio >> 32);
#endif
}

// The double nearest x 2^e, ties to even, for x of n words (not all zero):
// 0 up to half the least subnormal, infinity from halfway between the
// largest double and 2^1024.
double mais_proximo(const Palavra* x, int n, std::int64_t e) {
  const double infinito = std::numeric_limits<double>::infinity();
  int ultima = n - 1;
  while (x[ultima] == 0) --ultima;
  std::int64_t alto = 64 * ultima + 63 - std::countl_zero(x[ultima]);  // x's highest bit
  if (alto + e >= 1024) return infinito;
  // the bits below the result's last: all but 53, or more for a subnormal
  std::int64_t fora = alto + e >= -1022 ? alto - 52 : -1074 - e;
  if (fora > alto + 1) return 0;
  Palavra dentro;
  if (fora <= 0) {
    dentro = x[0] << -fora;  // then x is below 2^53, all in its first word
  } else {
    int palavra = static_cast<int>(fora / 64), desvio = static_cast<int>(fora % 64);
    dentro = palavra < n ? x[palavra] >> desvio : 0;
    if (desvio && palavra + 1 < n) dentro |= x[palavra + 1] << (64 - desvio);
    std::int64_t meio = fora - 1;  // the first bit below the last kept
    if (x[meio / 64] >> (meio % 64) & 1) {
      bool alem = (x[meio / 64] & ((Palavra{1} << (meio % 64)) - 1)) != 0;
      for (std::int64_t i = 0; i < meio / 64 && !alem; ++i) alem = x[i] != 0;
      if (alem || (dentro & 1)) ++dentro;
    }
  }
  std::int64_t escala = e + fora;  // the value is dentro 2^escala
  if (dentro >> 53) {              // rounded up to a power of two
    dentro >>= 1;
    ++escala;
  }
  if (!(dentro >> 52)) return mesmos_bits<double>(dentro);  // subnormal: escala is -1074
  std::int64_t campo = escala + 52 + 1023;
  if (campo >= 2047) return infinito;
  return mesmos_bits<double>(static_cast<Palavra>(campo) << 52 | (dentro & ((Palavra{1} << 52) - 1)));
}

// An approximation from below, y 2^e, y of n words with its top bit set,
// of a value within a factor (1 - 2^(1-64n))^c of it.
struct Cota {
  Palavra* y;
  std::int64_t e;
  std::int64_t c;
};

// The routines below take the width n in words as a Largura: the first
// attempt's, 2, as a constant, so that the compiler unrolls their loops for
// it, or an int for the wider ones.
using Primeira = std::integral_constant<int, 2>;

// r = a b, truncated to n words; largo has room for 2n.
template <class Largura>
void produto(const Cota& a, const Cota& b, Cota& r, Largura n, Palavra* largo) {
  for (int i = 0; i < 2 * n; ++i) largo[i] = 0;
  for (int i = 0; i < n; ++i) {
    Palavra vai = 0;
    for (int j = 0; j < n; ++j) {
      Palavra baixo, alto = produto_largo(a.y[i], b.y[j], baixo);
      Palavra s = largo[i + j] + baixo;
      alto += s < baixo;
      s += vai;
      alto += s < vai;
      largo[i + j] = s;
      vai = alto;
    }
    largo[i + n] = vai;
  }
  int desloca = largo[2 * n - 1] >> 63 ? 0 : 1;  // the product of two tops is at least 2^(128n-2)
  for (int i = 0; i < n; ++i) {
    Palavra alto = largo[n + i], baixo = largo[n + i - 1];
    r.y[i] = desloca ? alto << 1 | baixo >> 63 : alto;
  }
  r.e = a.e + b.e + 64 * n - desloca;
  r.c = a.c + b.c + 1;
}

// The odd part m to the power k (k > 0), or its reciprocal's when inversa,
// in n words, worked in espaco (5n words); the result lies in its words n
// to 3n.
template <class Largura>
Cota cota_da_potencia(std::uint32_t m, int k, bool inversa, Largura n, Palavra* espaco) {
  Cota base{espaco, 0, 0}, r{espaco + n, 0, 0}, t{espaco + 2 * n, 0, 0};
  Palavra* largo = espaco + 3 * n;
  for (int i = 0; i < n; ++i) base.y[i] = 0;
  int bits = 32 - std::countl_zero(m);
  if (inversa) {
    // floor(2^(64n + bits - 1) / m), 32 bits at a time from the top
    Palavra resto = Palavra{1} << (bits - 1);
    for (int i = 2 * n - 1; i >= 0; --i) {
      resto <<= 32;
      base.y[i / 2] |= (resto / m) << (i % 2 * 32);
      resto %= m;
    }
    base.e = -(64 * n + bits - 1);
    base.c = 1;
  } else {
    base.y[n - 1] = static_cast<Palavra>(m) << (64 - bits);
    base.e = bits - 64 * n;
  }
  for (int i = 0; i < n; ++i) r.y[i] = base.y[i];
  r.e = base.e;
  r.c = base.c;
  for (int b = 30 - std::countl_zero(static_cast<std::uint32_t>(k)); b >= 0; --b) {
    produto(r, r, t, n, largo);
    std::swap(r, t);
    if (k >> b & 1) {
      produto(r, base, t, n, largo);
      std::swap(r, t);
    }
  }
  return r;
}

// Whether the bounds of width n on (m 2^e)^k round to the same double,
// which is then in v; worked in espaco (5n words).
template <class Largura>
bool decide(std::uint32_t m, std::int64_t e, int k, Largura n, Palavra* espaco, double& v) {
  Cota baixa = cota_da_potencia(m, k < 0 ? -k : k, k < 0, n, espaco);
  std::int64_t escala = baixa.e + e * k;
  // the upper bound, y + 4c, one word longer for a carry, where the
  // product's room was
  Palavra* alta = espaco + 3 * n;
  Palavra mais = static_cast<Palavra>(4 * baixa.c);
  for (int i = 0; i < n; ++i) {
    alta[i] = baixa.y[i] + mais;
    mais = alta[i] < mais;
  }
  alta[n] = mais;
  v = mais_proximo(baixa.y, n, escala);
  return v == mais_proximo(alta, n + 1, escala);
}

// The double nearest (m 2^e)^k for m odd and k > 0 when m^k is long, or for
// k < 0 when m > 1: such a power is never a double nor halfway between two.
double potencia_longa(std::uint32_t m, std::int64_t e, int k) {
  Palavra primeira[5 * Primeira::value];
  double v;
  if (decide(m, e, k, Primeira{}, primeira, v)) return v;
  std::vector<Palavra> espaco;
  for (int n = 2 * Primeira::value; n < 32768; n *= 2) {
    espaco.assign(static_cast<std::size_t>(5 * n), 0);
    if (decide(m, e, k, n, espaco.data(), v)) break;
  }
  return v;
}

// m^k exactly, when it fits in a word.
bool curta(std::uint32_t m, int k, Palavra& p) {
  p = 1;
  for (int i = 0; i < k; ++i) {
    if (p > UINT64_MAX / m) return false;
    p *= m;
  }
  return true;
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
  std::uint32_t bits = mesmos_bits<std::uint32_t>(base);
  std::uint32_t campo = bits >> 23 & 0xFF, m = bits & 0x7FFFFF;
  if (campo == 0xFF) return expoente > 0 ? Resultado<double>{0, grande} : Resultado<double>{negativo ? -0.0 : 0.0};
  std::int64_t e = campo ? static_cast<std::int64_t>(campo) - 150 : -149;
  if (campo) m |= 0x800000;
  int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  Palavra exata = 1;
  double v = m == 1 || (expoente > 0 && curta(m, expoente, exata)) ? mais_proximo(&exata, 1, e * expoente)
                                                                   : potencia_longa(m, e, expoente);
  if (v == std::numeric_limits<double>::infinity()) return {0, grande};
  return {negativo ? -v : v};
}

}  // namespace calc
