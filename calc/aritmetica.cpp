// The arithmetic items' computations.
#include "calc/aritmetica.h"

#include <cmath>

namespace calc {

Resultado<double> multiplica(float a, float b) { return {static_cast<double>(a) * b}; }
Resultado<double> soma(float a, float b) { return {static_cast<double>(a) + b}; }
Resultado<double> subtrai(float a, float b) { return {static_cast<double>(a) - b}; }

Resultado<double> divide(float a, float b) {
  if (b == 0) return {0, divisao_por_zero};
  return {static_cast<double>(a) / b};
}

Resultado<double> logaritmo(float a) {
  if (!(a > 0)) return {0, "indefinido"};
  return {std::log10(static_cast<double>(a))};
}

}  // namespace calc
