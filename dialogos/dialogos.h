// The dialogues: what each menu item asks for, and how it shows what it
// computed. Each reads its operands from the console (dialogos/entrada.h),
// calls its computation in calc/ and prints the result line
// (dialogos/mostra.h); the menus in menus/ call them.
#pragma once

namespace dialogos {

// The texts of an arithmetic item (1 to 6), which each main menu words its
// own way: its first prompt, its second (none for the logarithm) and its
// result's format, with one conversion for the result.
struct TextosItem {
  const char* primeiro;
  const char* segundo;
  const char* resultado;
};
using TextosAritmetica = TextosItem[6];

// Runs arithmetic item 0 to 5 (multiplication to logarithm) with textos[item].
void aritmetica(int item, const TextosAritmetica& textos);

// The trigonometric submenu's item for function 0 to 5 (sine to secant).
void item_trigonometrica(int funcao);

// The conversions submenu's items: decimal to radix 2, 16 or 8, and binary
// to decimal.
void item_decimal_para(int base);
void item_binario_decimal();

// The mathematical-functions submenu's items.
void item_fatorial();
void item_fibonacci();
int mult_matriz();  // returns 0, which the submenu ignores
void item_pa();
void item_pg();

}  // namespace dialogos
