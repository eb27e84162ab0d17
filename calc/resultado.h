// A result that may have no value, and the line that shows it.
#pragma once

#include <cstring>

#include "console/console.h"

namespace calc {

template <class T>
struct Resultado {
  T valor;
  const char* falha = nullptr;  // why there is no value; nullptr when valor holds it
};

extern const char* const divisao_por_zero;

// Prints the result with formato, its label and one conversion; a result
// with no value shows why in the number's place, a blank after the label.
template <class T>
void mostra(const char* formato, Resultado<T> r) {
  if (!r.falha) {
    console::printf(formato, r.valor);
    return;
  }
  int rotulo = static_cast<int>(std::strchr(formato, '%') - formato);
  bool junto = rotulo > 0 && formato[rotulo - 1] != ' ';
  console::printf("%.*s%s%s", rotulo, formato, junto ? " " : "", r.falha);
}

}  // namespace calc
