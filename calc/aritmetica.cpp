// The arithmetic items: their computations and their dialogues.
#include "calc/aritmetica.h"

#include <cmath>

#include "calc/entrada.h"
#include "console/console.h"

namespace calc {

Resultado<double> multiplica(float a, float b) { return {static_cast<double>(a) * b}; }
Resultado<double> soma(float a, float b) { return {static_cast<double>(a) + b}; }
Resultado<double> subtrai(float a, float b) { return {static_cast<double>(a) - b}; }

Resultado<double> divide(float a, float b) {
  if (b == 0) return {0, divisao_por_zero};
  return {static_cast<double>(a) / b};
}

Resultado<double> potencia(float base, short expoente) {
  if (base == 0 && expoente < 0) return {0, divisao_por_zero};
  double v = std::pow(static_cast<double>(base), static_cast<double>(expoente));
  if (!std::isfinite(v)) return {0, "valor grande demais"};
  return {v};
}

Resultado<double> logaritmo(float a) {
  if (!(a > 0)) return {0, "indefinido"};
  return {std::log10(static_cast<double>(a))};
}

void aritmetica(int item, Textos textos) {
  bool ini = textos == Textos::inicial;
  float num2, num3;
  short x;
  // Multiplication keeps its leading line feed in both menus; the others only in the start-up one.
  const char* primeiro = item == 0 || ini ? "\n Digite o primeiro numero " : " Digite o primeiro numero ";
  const char* numero = ini ? "\n Digite o numero " : " Digite o numero ";
  switch (item) {
    case 0: case 1: case 2: case 3: {
      if (!ler_real(primeiro, &num2)) return;
      if (!ler_real(" Digite o segundo numero ", &num3)) return;
      if (item == 0) mostra(ini ? " Resultado=%10.2f" : "Resultado =%10.2f", multiplica(num2, num3));
      else {
        Resultado<double> r = item == 1 ? divide(num2, num3) : item == 2 ? soma(num2, num3) : subtrai(num2, num3);
        mostra(ini ? " Resultado = %10.2f" : "Resultado = %10.2f", r);
      }
      return;
    }
    case 4:
      if (!ler_real(numero, &num2)) return;
      if (!ler_int("Diga o expoente", &x)) return;
      mostra(ini ? " Resultado=%10.2f" : "Resultado=%10.2f", potencia(num2, x));
      return;
    case 5:
      if (!ler_real(numero, &num2)) return;
      mostra(ini ? " Resultado=%10.2f" : "Resultado=%10.2f", logaritmo(num2));
      return;
  }
}

}  // namespace calc
