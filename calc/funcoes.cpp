// Factorial, Fibonacci, the progressions, and their items.
#include "calc/funcoes.h"

#include "calc/entrada.h"
#include "console/console.h"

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

void item_fatorial() {
  short num2;
  if (!ler_int(" Digite o numero ", &num2)) return;
  console::printf("\nO fatorial de %d %c %d", num2, 0xE9, fat(num2));
}

void item_fibonacci() {
  short num2;
  if (!ler_int(" Digite o numero ", &num2)) return;
  console::printf("\n Fibonacci %d", fibo(num2));
}

namespace {

// The three operands of a progression; razao is the prompt for the ratio.
bool ler_progressao(const char* razao, short* a1, short* r, short* n) {
  return ler_int(" Diga o primeiro valor(a1)\n", a1) && ler_int(razao, r) && ler_int("Diga quantos termos(n)\n", n);
}

}  // namespace

void item_pa() {
  short a1, r, n;
  if (!ler_progressao(" Diga a raz\xE3o(r)\n", &a1, &r, &n)) return;
  console::printf("Resultado %d", termo_pa(a1, r, n));
}

void item_pg() {
  short a1p, q, np;
  if (!ler_progressao(" Diga a raz\xE3o(q)\n", &a1p, &q, &np)) return;
  mostra("Resultado %d", termo_pg(a1p, q, np));
}

}  // namespace calc
