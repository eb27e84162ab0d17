// A result that may have no value, and the text shown in its place then.
#pragma once

namespace calc {

template <class T>
struct Resultado {
  T valor;
  const char* falha = nullptr;  // why there is no value; nullptr when valor holds it
};

extern const char* const divisao_por_zero;

}  // namespace calc
