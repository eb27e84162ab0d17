// The trigonometric functions of an integer angle in radians.
#pragma once

#include "calc/resultado.h"

namespace calc {

// Function 0 to 5: sine, cosine, tangent, cotangent, cosecant, secant.
Resultado<double> trigonometrica(int funcao, short angulo);

}  // namespace calc
