// The conversions submenu.
#include "console/console.h"
#include "dialogos/dialogos.h"
#include "menus/menus.h"
#include "menus/submenu.h"
#include "text/latin1.h"

namespace menus {

using namespace text::literals;

namespace {

void desenha() {
  console::printf("%s", "                      Escolha a operaçao\n\n"_latin1);
  console::printf("%s", "....... 1 - Decimal p/a Binário\n"_latin1);
  console::printf("....... 2 - Decimal  p/a Hexadecimal\n");
  console::printf("....... 3 - Decimal p/a Octadecimal\n");
  console::printf("%s", "........4 - Binário p/a Decimal\n"_latin1);
}

void item(int n) {
  // The radices follow the order of the drawn lines, not their size: key '2' gives n = 1 and radix
  // 16, key '3' gives n = 2 and radix 8. Moving a line in desenha means moving its case here.
  switch (n) {
    case 0: dialogos::item_decimal_para(2); break;
    case 1: dialogos::item_decimal_para(16); break;
    case 2: dialogos::item_decimal_para(8); break;
    case 3: dialogos::item_binario_decimal(); break;
    default: break;
  }
}

}  // namespace

void menu_c() {
  // Row 15 holds both the ESC line and, once the item is done, the repeat prompt to its left.
  laco_submenu({.desenha = desenha, .item = item, .esc_coluna = 30, .esc_linha = 15,
                .prompt_coluna = 5, .prompt_linha = 15});
}

}  // namespace menus
