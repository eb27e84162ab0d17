#include "calc/entrada.h"

#include <cmath>

#include "console/console.h"

namespace calc {

namespace {

// A number must stand alone as a word: "1.5" is not an integer, "12abc" no number.
template <class T, class Valido>
bool ler(const char* formato, T* v, Valido valido) {
  for (;;) {
    T lido;
    int r = console::scanf(formato, &lido);
    if (r == console::eof) {
      console::printf("\n Fim da entrada");
      return false;
    }
    if (r == 1 && console::at_word_end() && valido(lido)) {
      *v = lido;
      return true;
    }
    console::discard_line();
    console::printf("\n Valor inv\xE1lido, digite de novo: ");
  }
}

}  // namespace

bool ler_int(short* v) {
  return ler("%d", v, [](short) { return true; });
}

// A real must be a finite single-precision value.
bool ler_real(float* v) {
  return ler("%f", v, [](float f) { return std::isfinite(f); });
}

}  // namespace calc
