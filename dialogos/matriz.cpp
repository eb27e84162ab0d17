// The matrix product's dialogue.
#include <algorithm>
#include <cstdio>

#include "calc/matriz.h"
#include "console/console.h"
#include "dialogos/dialogos.h"
#include "dialogos/entrada.h"
#include "text/latin1.h"

namespace dialogos {

using namespace text::literals;

namespace {

// A matrix's rows and columns after prompt, refused until neither is above
// 10 and, for b (linhas_exigidas of 0 or more), its rows are a's columns.
bool ler_dimensoes(const char* prompt, short* linhas, short* colunas, int linhas_exigidas) {
  return pergunta(
      prompt,
      [&] {
        short l, c;
        int r = tenta_int(&l);
        if (r == 1) r = tenta_int(&c);
        // A 0 or console::eof from either number goes straight to pergunta, so a refused second
        // number discards the first too, and both are typed again.
        if (r != 1) return r;
        if (l > calc::max_dim || c > calc::max_dim) return 0;
        // A count below 0 stands for 0 here, as in the caller: when a was given as 2 by -3,
        // linhas_exigidas is 0 and b may have 0 or -1 rows.
        if (linhas_exigidas >= 0 && std::max<int>(l, 0) != linhas_exigidas) return 0;
        *linhas = l;
        *colunas = c;
        return 1;
      },
      [&] {
        if (linhas_exigidas < 0)
          console::printf("%s", " Valor inválido, a matriz a pode ter até 10 linhas e 10 colunas: "_latin1);
        else
          console::printf(" Valor inválido, a matriz b precisa de %d linhas e até 10 colunas: "_latin1,
                          linhas_exigidas);
      });
}

// Reads m row by row, one prompt per element numbered from 1, so m[0][1] is asked for as A[1,2].
// With a dimension of 0 or less it asks nothing and returns true; false means the input ended.
bool ler_elementos(const char* nome, calc::Matriz m, int linhas, int colunas) {
  for (int i = 0; i < linhas; i++)
    for (int j = 0; j < colunas; j++) {
      char prompt[40];
      std::snprintf(prompt, sizeof prompt, "%s[%d,%d]=\t", nome, i + 1, j + 1);
      if (!ler_int(prompt, &m[i][j])) return false;
    }
  return true;
}

}  // namespace

int mult_matriz() {
  calc::Matriz matriza, matrizb, matrizc;
  short dim, dim2, dimb, dimb2;
  console::clrscr();
  if (!ler_dimensoes(" Diga as dimensao da matriz a ", &dim, &dim2, -1)) return 0;
  console::printf("Matriz %d x %d\n", dim, dim2);
  console::printf(" Diga os elementos da matriz a\n");
  if (!ler_elementos("A", matriza, dim, dim2)) return 0;
  // The columns of a are raised to at least 0 because a negative linhas_exigidas would switch off
  // the row check.
  if (!ler_dimensoes(" Diga as dimensao da matriz b ", &dimb, &dimb2, std::max<int>(dim2, 0))) return 0;
  console::printf("Matriz %d x %d\n", dimb, dimb2);
  console::printf(" Diga os elementos da matriz b\n");
  if (!ler_elementos("B", matrizb, dimb, dimb2)) return 0;
  calc::produto(matriza, matrizb, matrizc, dim, dimb, dimb2);
  console::clrscr();
  console::printf(" A matriz resultante \n");
  for (int i = 0; i < dim; i++)
    for (int j = 0; j < dimb2; j++) {
      console::printf("%d\t", matrizc[i][j]);
      // The line feed follows the last column, so a result without columns prints no lines.
      if (j == dimb2 - 1) console::printf("\n");
    }
  return 0;
}

}  // namespace dialogos
