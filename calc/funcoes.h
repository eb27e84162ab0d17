// The mathematical functions: factorial, Fibonacci and the n-th terms of the
// arithmetic and geometric progressions, in 16-bit arithmetic that wraps.
#pragma once

#include "calc/resultado.h"

namespace calc {

short fat(short n);
short fibo(short n);
short termo_pa(short a1, short r, short n);

// The n-th term of a geometric progression, or division by zero when q is 0
// and the exponent is negative.
Resultado<short> termo_pg(short a1p, short q, short np);

}  // namespace calc
