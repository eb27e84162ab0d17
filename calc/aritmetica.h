// Items 1 to 6 of both main menus: the four operations, the power and the
// logarithm.
#pragma once

#include "calc/resultado.h"

namespace calc {

Resultado multiplica(float a, float b);
Resultado divide(float a, float b);
Resultado soma(float a, float b);
Resultado subtrai(float a, float b);
Resultado potencia(float base, short expoente);
Resultado logaritmo(float a);

// The start-up menu and the return menu word their items differently.
enum class Textos { inicial, retorno };

// Runs arithmetic item 1 to 6 with its prompts and result line.
void aritmetica(int item, Textos textos);

}  // namespace calc
