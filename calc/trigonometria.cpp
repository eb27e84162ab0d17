// The six trigonometric functions of an integer angle, our own, each the
// double nearest the exact value, so that every platform gives the same
// bits: the platforms' libraries each miss the nearest double for some
// angles, each for different ones.
//
// The angle n is brought to r = n - k pi/2, |r| <= pi/4, exactly enough:
// pi/2 in four parts of 38 bits, so that each product by k (|k| < 2^15) is
// exact and n less the first is too, 157 bits in all; the nearest an angle
// of 16 bits comes to a multiple of pi/2 is 3.0e-5 (at 355), so r keeps
// some 127 bits of its own. The sine and cosine of r come from their series
// in double-double arithmetic (some 106 bits), which every platform carries
// out alike with IEEE doubles; that every angle's result is the nearest
// double is checked angle by angle against MPFR in the tests.
#include "calc/trigonometria.h"

#include "calc/duplo.h"

namespace calc {

namespace {

// 1/j! for j from 0 to 29, each to 106 bits.
const Duplo inverso_fatorial[30] = {
    {0x1p+0, 0},
    {0x1p+0, 0},
    {0x1p-1, 0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6cp-73},
    {0x1.27e4fb7789f5cp-22, 0x1.cbbc05b4fa99ap-76},
    {0x1.ae64567f544e4p-26, -0x1.c062e06d1f209p-80},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {0x1.93974a8c07c9dp-37, 0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-41, 0x1.1d8656b0ee8cbp-97},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {0x1.6827863b97d97p-53, 0x1.eec01221a8b0bp-107},
    {0x1.2f49b46814157p-57, 0x1.2650f61dbdcb4p-112},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {0x1.0ce396db7f853p-70, -0x1.aebcdbd20331cp-124},
    {0x1.761b41316381ap-75, -0x1.3423c7d91404fp-130},
    {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
    {0x1.3f3ccdd165fa9p-84, -0x1.58ddadf344487p-139},
    {0x1.88e85fc6a4e5ap-89, -0x1.71c37ebd1654p-143},
    {0x1.d1ab1c2dccea3p-94, 0x1.054d0c78aea14p-149},
    {0x1.0a18a2635085dp-98, 0x1.b9e2e28e1aa54p-153},
    {0x1.259f98b4358adp-103, 0x1.eaf8c39dd9bc5p-157},
};

// The series of sin r (impar) or cos r, |r| <= pi/4, to the 29th power:
// the first term left out is below 2^-110 of the sum.
Duplo serie(Duplo r, bool impar) {
  Duplo r2 = r * r;
  int j = impar ? 29 : 28;
  Duplo s = inverso_fatorial[j];
  for (j -= 2; j >= 0; j -= 2) {
    Duplo c = inverso_fatorial[j];
    if (j / 2 % 2) c = -c;
    s = s * r2 + c;
  }
  return impar ? s * r : s;
}

// The sine and cosine of the angle n.
void seno_cosseno(short n, Duplo& seno, Duplo& cosseno) {
  const double parte[4] = {0x1.921fb5444p+0, 0x1.68c234c4c8p-39, -0x1.9d747f23ep-79, -0x1.976b7ed8f8p-118};
  const double dois_sobre_pi = 0x1.45f306dc9c883p-1;
  double x = n * dois_sobre_pi;
  int k = static_cast<int>(x < 0 ? x - 0.5 : x + 0.5);
  double q = k;
  Duplo r = soma_exata(n - q * parte[0], -q * parte[1]);
  r = r + Duplo{-q * parte[2], 0};
  r = r + Duplo{-q * parte[3], 0};
  Duplo s = serie(r, true), c = serie(r, false);
  switch (k & 3) {
    case 0: seno = s; cosseno = c; break;
    case 1: seno = c; cosseno = -s; break;
    case 2: seno = -s; cosseno = -c; break;
    default: seno = -c; cosseno = s; break;
  }
}

// The quotient x / y rounded once; y is the sine, 0 at angle 0 alone (no
// integer zeroes the cosine).
Resultado<double> quociente(Duplo x, Duplo y) {
  if (y.alto == 0) return {0, divisao_por_zero};
  return {(x / y).alto};
}

}  // namespace

// The reciprocals too are rounded once, from the sine and cosine in
// double-double, so that each is the double nearest its exact value.
Resultado<double> trigonometrica(int funcao, short angulo) {
  Duplo s, c;
  seno_cosseno(angulo, s, c);
  const Duplo um{1, 0};
  switch (funcao) {
    case 0: return {s.alto};
    case 1: return {c.alto};
    case 2: return quociente(s, c);
    case 3: return quociente(c, s);
    case 4: return quociente(um, s);
    default: return quociente(um, c);
  }
}

}  // namespace calc
