// Items 1 to 6 of both main menus: the four operations, the power and the
// logarithm, in double precision from single-precision operands.
#pragma once

#include "calc/resultado.h"

namespace calc {

Resultado<double> multiplica(float a, float b);
Resultado<double> divide(float a, float b);
Resultado<double> soma(float a, float b);
Resultado<double> subtrai(float a, float b);
// The double nearest base to the power expoente, ties to even (see
// calc/potencia.cpp); 0 to a negative power is a division by zero.
Resultado<double> potencia(float base, short expoente);
// The double nearest the base-10 logarithm (calc/logaritmo.cpp); that of 0
// or a negative number is undefined.
Resultado<double> logaritmo(float a);

}  // namespace calc
