// The arithmetic items' dialogue.
#include "calc/aritmetica.h"

#include "dialogos/dialogos.h"
#include "dialogos/entrada.h"
#include "dialogos/mostra.h"

namespace dialogos {

// A failed read leaves at once, with nothing computed or shown. The texts are indexed before the
// switch, so the item must be valid for them even though the switch ignores unknown ones.
void aritmetica(int item, const TextosAritmetica& textos) {
  const TextosItem& t = textos[item];
  float num2, num3;
  short x;
  switch (item) {
    case 0: case 1: case 2: case 3: {
      if (!ler_real(t.primeiro, &num2)) return;
      if (!ler_real(t.segundo, &num3)) return;
      // The operands go in the order they were read: 7 then 2 under item 3 calls subtrai(7, 2).
      calc::Resultado<double> r = item == 0   ? calc::multiplica(num2, num3)
                                  : item == 1 ? calc::divide(num2, num3)
                                  : item == 2 ? calc::soma(num2, num3)
                                              : calc::subtrai(num2, num3);
      mostra(t.resultado, r);
      return;
    }
    case 4:
      if (!ler_real(t.primeiro, &num2)) return;
      if (!ler_int(t.segundo, &x)) return;
      mostra(t.resultado, calc::potencia(num2, x));
      return;
    case 5:
      if (!ler_real(t.primeiro, &num2)) return;
      mostra(t.resultado, calc::logaritmo(num2));
      return;
  }
}

}  // namespace dialogos
