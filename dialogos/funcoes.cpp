// The mathematical functions' dialogues, but the matrix product's.
#include "calc/funcoes.h"

#include "console/console.h"
#include "dialogos/dialogos.h"
#include "dialogos/entrada.h"
#include "dialogos/mostra.h"
#include "text/latin1.h"

namespace dialogos {

using namespace text::literals;

void item_fatorial() {
  short num2;
  if (!ler_int(" Digite o numero ", &num2)) return;
  console::printf("\nO fatorial de %d é %d"_latin1, num2, calc::fat(num2));
}

void item_fibonacci() {
  short num2;
  if (!ler_int(" Digite o numero ", &num2)) return;
  console::printf("\n Fibonacci %d", calc::fibo(num2));
}

namespace {

// The three operands of a progression; razao is the prompt for the ratio.
bool ler_progressao(const char* razao, short* a1, short* r, short* n) {
  return ler_int(" Diga o primeiro valor(a1)\n", a1) && ler_int(razao, r) && ler_int("Diga quantos termos(n)\n", n);
}

}  // namespace

void item_pa() {
  short a1, r, n;
  if (!ler_progressao(" Diga a razão(r)\n"_latin1, &a1, &r, &n)) return;
  console::printf("Resultado %d", calc::termo_pa(a1, r, n));
}

void item_pg() {
  short a1p, q, np;
  if (!ler_progressao(" Diga a razão(q)\n"_latin1, &a1p, &q, &np)) return;
  mostra("Resultado %d", calc::termo_pg(a1p, q, np));
}

}  // namespace dialogos
