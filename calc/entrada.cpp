// Reading an item's operands, asking again for what cannot be read.
#include "calc/entrada.h"

#include <cmath>
#include <cstring>

namespace calc {

namespace {

// le does one scanf; what it read counts when it stands alone as a word
// ("1.5" is no integer, "12abc" no number) and valido accepts it.
template <class Le, class Valido>
bool ler(Le le, Valido valido, const char* de_novo) {
  for (;;) {
    int r = le();
    if (r == console::eof) {
      console::printf("\n Fim da entrada");
      return false;
    }
    if (r == 1 && console::at_word_end() && valido()) return true;
    console::discard_line();
    console::printf("%s", de_novo);
  }
}

// A number into v, which keeps its value unless one was read.
template <class T, class Valido>
bool ler_numero(const char* formato, T* v, Valido valido) {
  T lido;
  if (!ler([&] { return console::scanf(formato, &lido); }, [&] { return valido(lido); },
           "\n Valor inv\xE1lido, digite de novo: "))
    return false;
  *v = lido;
  return true;
}

}  // namespace

bool ler_int(short* v) {
  return ler_numero("%d", v, [](short) { return true; });
}

// A real must be a finite single-precision value.
bool ler_real(float* v) {
  return ler_numero("%f", v, [](float f) { return std::isfinite(f); });
}

bool ler_binario(char (&str)[console::line_max + 1]) {
  return ler([&] { return console::scanf("%s", str); },
             [&] { return std::strspn(str, "01") == std::strlen(str); },
             "\n Valor inv\xE1lido, use s\xF3 0 e 1: ");
}

}  // namespace calc
