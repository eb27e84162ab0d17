// The six trigonometric functions.
#include "calc/trigonometria.h"

#include <cmath>

namespace calc {

namespace {

// Tangent and sine are exactly 0 at angle 0 only; no integer zeroes the cosine.
Resultado<double> reciproco(double v) {
  if (v == 0) return {0, divisao_por_zero};
  return {1 / v};
}

}  // namespace

Resultado<double> trigonometrica(int funcao, short angulo) {
  double a = angulo;
  switch (funcao) {
    case 0: return {std::sin(a)};
    case 1: return {std::cos(a)};
    case 2: return {std::tan(a)};
    case 3: return reciproco(std::tan(a));
    case 4: return reciproco(std::sin(a));
    default: return reciproco(std::cos(a));
  }
}

}  // namespace calc
