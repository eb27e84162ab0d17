// The matrix product and its dialogue.
#include "calc/matriz.h"

#include <algorithm>

#include "calc/entrada.h"
#include "console/console.h"

namespace calc {

void produto(const Matriz a, const Matriz b, Matriz c, int linhas, int internas, int colunas) {
  for (int k = 0; k < linhas; k++)
    for (int i = 0; i < colunas; i++) {
      c[k][i] = 0;
      for (int j = 0; j < internas; j++) c[k][i] = static_cast<short>(c[k][i] + a[k][j] * b[j][i]);
    }
}

namespace {

// Reads a matrix's two dimensions until neither is above 10 and, for b,
// its rows match a's columns; false at the end of input.
bool ler_dimensoes(short* linhas, short* colunas, int linhas_exigidas) {
  for (;;) {
    if (!ler_int(linhas) || !ler_int(colunas)) return false;
    if (*linhas > max_dim || *colunas > max_dim) {
      console::printf("\n Dimens\xE3o acima de 10, diga de novo: ");
    } else if (linhas_exigidas >= 0 && std::max<int>(*linhas, 0) != linhas_exigidas) {
      console::printf("\n A matriz b precisa de %d linhas, diga de novo: ", linhas_exigidas);
    } else {
      return true;
    }
  }
}

bool ler_elementos(const char* nome, Matriz m, int linhas, int colunas) {
  for (int i = 0; i < linhas; i++)
    for (int j = 0; j < colunas; j++) {
      console::printf("%s[%d,%d]=\t", nome, i + 1, j + 1);
      if (!ler_int(&m[i][j])) return false;
    }
  return true;
}

}  // namespace

int mult_matriz() {
  Matriz matriza, matrizb, matrizc;
  short dim, dim2, dimb, dimb2;
  console::clrscr();
  console::printf(" Diga as dimensao da matriz a ");
  if (!ler_dimensoes(&dim, &dim2, -1)) return 0;
  console::printf("Matriz %d x %d\n", dim, dim2);
  console::printf(" Diga os elementos da matriz a\n");
  if (!ler_elementos("A", matriza, dim, dim2)) return 0;
  console::printf(" Diga as dimensao da matriz b ");
  if (!ler_dimensoes(&dimb, &dimb2, std::max<int>(dim2, 0))) return 0;
  console::printf("Matriz %d x %d\n", dimb, dimb2);
  console::printf(" Diga os elementos da matriz b\n");
  if (!ler_elementos("B", matrizb, dimb, dimb2)) return 0;
  produto(matriza, matrizb, matrizc, dim, dimb, dimb2);
  console::clrscr();
  console::printf(" A matriz resultante \n");
  for (int i = 0; i < dim; i++)
    for (int j = 0; j < dimb2; j++) {
      console::printf("%d\t", matrizc[i][j]);
      if (j == dimb2 - 1) console::printf("\n");
    }
  return 0;
}

}  // namespace calc
