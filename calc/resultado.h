// The computations: each item's arithmetic as a plain function of its
// operands, with no screen and nothing else of the program's, so that
// tests call it alone. The dialogues (dialogos/) read the operands and
// show what these return. Here: a result that may have no value.
#pragma once

namespace calc {

template <class T>
struct Resultado {
  T valor;
  const char* falha = nullptr;  // why there is no value; nullptr when valor holds it
};

extern const char* const divisao_por_zero;

}  // namespace calc
