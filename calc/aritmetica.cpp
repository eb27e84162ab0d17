// The four operations: each the double nearest the exact value, as IEEE
// arithmetic gives it on every platform (a product of two floats is exact).
#include "calc/aritmetica.h"

namespace calc {

// Widens the operands to double before operating, so that a product too large for a float still
// has a value; a case with no result returns a failure text instead.
Resultado<double> multiplica(float a, float b) { return {static_cast<double>(a) * b}; }
Resultado<double> soma(float a, float b) { return {static_cast<double>(a) + b}; }
Resultado<double> subtrai(float a, float b) { return {static_cast<double>(a) - b}; }

Resultado<double> divide(float a, float b) {
  if (b == 0) return {0, divisao_por_zero};
  return {static_cast<double>(a) / b};
}

}  // namespace calc
