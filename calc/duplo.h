// Double-double arithmetic: a value as the unevaluated sum of two doubles,
// some 106 bits, from IEEE operations alone, so that every platform that
// rounds each operation on its own (calc is built without fused
// multiply-add) gives the same bits. The trigonometric functions and the
// logarithm are worked out in it and rounded once to a double at the end.
#pragma once

namespace calc {

// alto is the double nearest the value.
struct Duplo {
  double alto, baixo;
};

// a + b exactly: soma_rapida for |a| >= |b|, soma_exata for any a and b.
inline Duplo soma_rapida(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}
inline Duplo soma_exata(double a, double b) {
  double s = a + b, v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

// a b exactly, by Dekker's splitting of each factor into halves of 26 bits.
inline Duplo produto_exato(double a, double b) {
  const double corte = 134217729.0;  // 2^27 + 1
  double t = corte * a, a1 = t - (t - a), a2 = a - a1;
  t = corte * b;
  double b1 = t - (t - b), b2 = b - b1;
  double p = a * b;
  return {p, ((a1 * b1 - p) + a1 * b2 + a2 * b1) + a2 * b2};
}

inline Duplo operator+(Duplo x, Duplo y) {
  Duplo s = soma_exata(x.alto, y.alto), t = soma_exata(x.baixo, y.baixo);
  s = soma_rapida(s.alto, s.baixo + t.alto);
  return soma_rapida(s.alto, s.baixo + t.baixo);
}

inline Duplo operator-(Duplo x) { return {-x.alto, -x.baixo}; }

inline Duplo operator*(Duplo x, Duplo y) {
  Duplo p = produto_exato(x.alto, y.alto);
  return soma_rapida(p.alto, p.baixo + (x.alto * y.baixo + x.baixo * y.alto));
}

// Three quotients of doubles, each of what the ones before left.
inline Duplo operator/(Duplo x, Duplo y) {
  double q1 = x.alto / y.alto;
  Duplo r = x + -(y * Duplo{q1, 0});
  double q2 = r.alto / y.alto;
  r = r + -(y * Duplo{q2, 0});
  double q3 = r.alto / y.alto;
  return soma_rapida(q1, q2) + Duplo{q3, 0};
}

}  // namespace calc
