// Matrix multiplication: the product of two integer matrices of up to 10 by
// 10, in 16-bit arithmetic that wraps.
#pragma once

namespace calc {

constexpr int max_dim = 10;
using Matriz = short[max_dim][max_dim];

// c = a (linhas by internas) times b (internas by colunas), wrapping in 16 bits.
void produto(const Matriz a, const Matriz b, Matriz c, int linhas, int internas, int colunas);

}  // namespace calc
