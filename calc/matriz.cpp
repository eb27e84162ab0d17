// The matrix product.
#include "calc/matriz.h"

namespace calc {

// Accumulates each sum of products directly in c, so c must not be the array of a or b.
void produto(const Matriz a, const Matriz b, Matriz c, int linhas, int internas, int colunas) {
  for (int k = 0; k < linhas; k++)
    for (int i = 0; i < colunas; i++) {
      c[k][i] = 0;
      for (int j = 0; j < internas; j++) c[k][i] = static_cast<short>(c[k][i] + a[k][j] * b[j][i]);
    }
}

}  // namespace calc
