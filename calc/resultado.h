// A real result, or why there is none.
#pragma once

namespace calc {

struct Resultado {
  double valor;
  const char* falha;  // the text shown in the number's place; nullptr when valor is a finite number
};

extern const char* const divisao_por_zero;

}  // namespace calc
