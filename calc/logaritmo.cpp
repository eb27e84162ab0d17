// The logarithm of item 6: the double nearest the exact base-10 logarithm
// of a float, our own so that every platform gives the same bits (the
// platforms' log10 each miss the nearest double for some floats).
//
// The float is y 2^k with y from sqrt(1/2) to sqrt(2), and ln y is
// 2 atanh s with s = (y - 1)/(y + 1), |s| < 0.172: y - 1 and y + 1 are
// exact, and the odd series of atanh to the 43rd power leaves out less
// than 2^-110 of it. In double-double arithmetic the logarithm comes within
// some 2^-100 of its value, much nearer than any float's logarithm comes to
// halfway between two doubles; the only logarithms that are doubles, those
// of 10^0 to 10^10, come out exactly.
#include <cmath>

#include "calc/aritmetica.h"
#include "calc/duplo.h"

namespace calc {

namespace {

// 1/(2j + 1) for j from 0 to 21, each to 106 bits.
const Duplo inverso_impar[22] = {
    {0x1p+0, 0},
    {0x1.5555555555555p-2, 0x1.5555555555555p-56},
    {0x1.999999999999ap-3, -0x1.999999999999ap-57},
    {0x1.2492492492492p-3, 0x1.2492492492492p-57},
    {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},
    {0x1.745d1745d1746p-4, -0x1.745d1745d1746p-59},
    {0x1.3b13b13b13b14p-4, -0x1.3b13b13b13b14p-58},
    {0x1.1111111111111p-4, 0x1.1111111111111p-60},
    {0x1.e1e1e1e1e1e1ep-5, 0x1.e1e1e1e1e1e1ep-61},
    {0x1.af286bca1af28p-5, 0x1.af286bca1af28p-59},
    {0x1.8618618618618p-5, 0x1.8618618618618p-59},
    {0x1.642c8590b2164p-5, 0x1.642c8590b2164p-60},
    {0x1.47ae147ae147bp-5, -0x1.eb851eb851eb8p-61},
    {0x1.2f684bda12f68p-5, 0x1.2f684bda12f68p-59},
    {0x1.1a7b9611a7b96p-5, 0x1.1a7b9611a7b96p-61},
    {0x1.0842108421084p-5, 0x1.0842108421084p-60},
    {0x1.f07c1f07c1f08p-6, -0x1.f07c1f07c1f08p-61},
    {0x1.d41d41d41d41dp-6, 0x1.075075075075p-60},
    {0x1.bacf914c1badp-6, -0x1.bacf914c1badp-60},
    {0x1.a41a41a41a41ap-6, 0x1.069069069069p-60},
    {0x1.8f9c18f9c18fap-6, -0x1.f3831f3831f38p-61},
    {0x1.7d05f417d05f4p-6, 0x1.7d05f417d05f4p-62},
};

const Duplo log10_de_2{0x1.34413509f79ffp-2, -0x1.9dc1da994fd21p-59};
const Duplo inverso_ln_10{0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};

}  // namespace

Resultado<double> logaritmo(float a) {
  if (!(a > 0)) return {0, "indefinido"};
  int k;
  double y = std::frexp(static_cast<double>(a), &k);  // exact: y from 1/2 to 1
  if (y < 0x1.6a09e667f3bcdp-1) {
    y *= 2;
    --k;
  }
  Duplo s = Duplo{y - 1, 0} / Duplo{y + 1, 0}, s2 = s * s;
  Duplo atanh = inverso_impar[21];
  for (int j = 20; j >= 0; --j) atanh = atanh * s2 + inverso_impar[j];
  atanh = atanh * s;
  Duplo ln_y{2 * atanh.alto, 2 * atanh.baixo};
  return {(Duplo{static_cast<double>(k), 0} * log10_de_2 + ln_y * inverso_ln_10).alto};
}

}  // namespace calc
