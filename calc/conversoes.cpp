// The base conversions: digits in a radix, and binary digits read back.
#include "calc/conversoes.h"

#include <algorithm>

namespace calc {

char* itoa(short valor, Digitos& b, int base) {
  unsigned v = base == 10 && valor < 0 ? 0u - static_cast<unsigned>(valor) : static_cast<unsigned short>(valor);
  int n = 0;
  do {
    b[n++] = "0123456789abcdef"[v % static_cast<unsigned>(base)];
    v /= static_cast<unsigned>(base);
  } while (v);
  if (base == 10 && valor < 0) b[n++] = '-';
  b[n] = '\0';
  std::reverse(b, b + n);
  return b;
}

// Each digit doubles what came before, modulo 65536: the low 16 bits of a
// word of any length.
short binario(const char* str) {
  unsigned short dec = 0;
  for (int i = 0; str[i] != '\0'; i++) dec = static_cast<unsigned short>(dec * 2 + (str[i] != '0'));
  return static_cast<short>(dec);
}

}  // namespace calc
