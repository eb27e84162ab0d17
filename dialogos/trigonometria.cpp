// The trigonometric functions' dialogue.
#include "calc/trigonometria.h"

#include "dialogos/dialogos.h"
#include "dialogos/entrada.h"
#include "dialogos/mostra.h"

namespace dialogos {

void item_trigonometrica(int funcao) {
  short num2;
  if (!ler_int(" Digite o numero ", &num2)) return;
  // Where the function has no value, the reason takes the number's place, with a blank after the
  // '='.
  mostra(" Resultado =%f", calc::trigonometrica(funcao, num2));
}

}  // namespace dialogos
