// Items 1 to 6 of both main menus: the four operations, the power and the
// logarithm.
#pragma once

#include "calc/resultado.h"

namespace calc {

Resultado<double> multiplica(float a, float b);
Resultado<double> divide(float a, float b);
Resultado<double> soma(float a, float b);
Resultado<double> subtrai(float a, float b);
Resultado<double> potencia(float base, short expoente);
Resultado<double> logaritmo(float a);

// The start-up menu and the return menu word their items differently.
enum class Textos { inicial, retorno };

// Runs arithmetic item 0 to 5 (multiplication to logarithm) with its
// prompts and result line.
void aritmetica(int item, Textos textos);

}  // namespace calc
