// The base conversions' dialogues.
#include "calc/conversoes.h"

#include "console/console.h"
#include "dialogos/dialogos.h"
#include "dialogos/entrada.h"
#include "text/latin1.h"

namespace dialogos {

using namespace text::literals;

void item_decimal_para(int base) {
  short num2;
  calc::Digitos b;
  if (!ler_int(" Digite o numero ", &num2)) return;
  calc::itoa(num2, b, base);
  // Every base besides 2 and 16 prints under the last name, so a new base needs a case of its own
  // here.
  const char* nome = base == 2 ? "binario" : base == 16 ? "hexadecimal" : "octadecimal";
  console::printf("\nO numero %d em %s é: %s"_latin1, num2, nome, b);
}

void item_binario_decimal() {
  char str[console::line_max + 1];
  if (!ler_binario(" Digite o numero ", str)) return;
  // Held in a short, so the number printed lies between -32768 and 32767.
  short dec = calc::binario(str);
  console::printf("\nO número decimal %d"_latin1, dec);
}

}  // namespace dialogos
