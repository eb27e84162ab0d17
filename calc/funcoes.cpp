// Factorial, Fibonacci and the progressions.
#include "calc/funcoes.h"

namespace calc {

short fat(short n) {
  if (n <= 1) return 1;
  // 18! holds 2 to the 16th, and so does every factorial after it: in 16
  // bits they are all 0, with no need to recurse 32,767 deep to find out.
  if (n >= 18) return 0;
  return static_cast<short>(n * fat(static_cast<short>(n - 1)));
}

// The two-branch recursion with 16-bit arguments defines, for every n, the
// Fibonacci number whose index is n read as unsigned, modulo 65536: a
// negative n wraps to a large index. Doubling the index bit by bit gives
// that value in sixteen steps, where the recursion takes exponential time:
// F(2k) = F(k) (2 F(k+1) - F(k)) and F(2k+1) = F(k)^2 + F(k+1)^2.
short fibo(short n) {
  unsigned indice = static_cast<unsigned short>(n);
  unsigned f = 0, g = 1;  // F(k) and F(k+1) for the bits of the index so far
  for (int bit = 15; bit >= 0; --bit) {
    unsigned f2 = f * ((2 * g + 0x10000 - f) & 0xFFFF) & 0xFFFF;
    unsigned g2 = (f * f + g * g) & 0xFFFF;
    if (indice >> bit & 1) {
      f = g2;
      g = (f2 + g2) & 0xFFFF;
    } else {
      f = f2;
      g = g2;
    }
  }
  return static_cast<short>(f);
}

short termo_pa(short a1, short r, short n) { return static_cast<short>((n - 1) * r + a1); }

// q to the power np - 1, truncated: for an exponent of 0 or more the low 16
// bits of the exact power, by squaring modulo 65536; for a negative one a
// fraction whose integer part is 0 unless q is 1 or -1.
Resultado<short> termo_pg(short a1p, short q, short np) {
  short k = static_cast<short>(np - 1);
  unsigned short x;
  if (k >= 0) {
    unsigned base = static_cast<unsigned short>(q), potencia = 1;
    for (unsigned e = static_cast<unsigned>(k); e; e >>= 1) {
      if (e & 1) potencia = (potencia * base) & 0xFFFF;
      base = (base * base) & 0xFFFF;
    }
    x = static_cast<unsigned short>(potencia);
  } else if (q == 0) {
    return {0, divisao_por_zero};
  } else if (q == 1) {
    x = 1;
  } else if (q == -1) {
    x = k % 2 ? 0xFFFF : 1;
  } else {
    x = 0;
  }
  return {static_cast<short>(a1p * static_cast<short>(x))};
}

}  // namespace calc
