// The line that shows a computation's result.
#pragma once

#include <cstring>

#include "calc/resultado.h"
#include "console/console.h"

namespace dialogos {

// Prints the result with formato, its label and one conversion; a result
// with no value shows why in the number's place, a blank after the label.
template <class T>
void mostra(const char* formato, calc::Resultado<T> r) {
  if (!r.falha) {
    console::printf(formato, r.valor);
    return;
  }
  int rotulo = static_cast<int>(std::strchr(formato, '%') - formato);
  bool junto = rotulo > 0 && formato[rotulo - 1] != ' ';
  console::printf("%.*s%s%s", rotulo, formato, junto ? " " : "", r.falha);
}

}  // namespace dialogos
