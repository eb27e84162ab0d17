// Matrix multiplication: two integer matrices of up to 10 by 10, typed
// element by element, and their product.
#pragma once

namespace calc {

constexpr int max_dim = 10;
using Matriz = short[max_dim][max_dim];

// c = a (linhas by internas) times b (internas by colunas), wrapping in 16 bits.
void produto(const Matriz a, const Matriz b, Matriz c, int linhas, int internas, int colunas);

// The item's dialogue; returns 0.
int mult_matriz();

}  // namespace calc
