// The base conversions' dialogues.
#include "calc/conversoes.h"

#include "console/console.h"
#include "dialogos/dialogos.h"
#include "dialogos/entrada.h"

namespace dialogos {

void item_decimal_para(int base) {
  short num2;
  calc::Digitos b;
  if (!ler_int(" Digite o numero ", &num2)) return;
  calc::itoa(num2, b, base);
  const char* nome = base == 2 ? "binario" : base == 16 ? "hexadecimal" : "octadecimal";
  console::printf("\nO numero %d em %s %c: %s", num2, nome, 0xE9, b);
}

void item_binario_decimal() {
  char str[console::line_max + 1];
  if (!ler_binario(" Digite o numero ", str)) return;
  short dec = calc::binario(str);
  console::printf("\nO n%cmero decimal %d", 0xFA, dec);
}

}  // namespace dialogos
