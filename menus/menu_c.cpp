// The conversions submenu.
#include "console/console.h"
#include "dialogos/dialogos.h"
#include "menus/menus.h"
#include "menus/submenu.h"

namespace menus {

namespace {

void desenha() {
  console::printf("                      Escolha a opera\xE7" "ao\n\n");
  console::printf("....... 1 - Decimal p/a Bin%crio\n", 0xE1);
  console::printf("....... 2 - Decimal  p/a Hexadecimal\n");
  console::printf("....... 3 - Decimal p/a Octadecimal\n");
  console::printf("........4 - Bin%crio p/a Decimal\n", 0xE1);
}

void item(int n) {
  switch (n) {
    case 0: dialogos::item_decimal_para(2); break;
    case 1: dialogos::item_decimal_para(16); break;
    case 2: dialogos::item_decimal_para(8); break;
    case 3: dialogos::item_binario_decimal(); break;
    default: break;
  }
}

}  // namespace

void menu_c() { laco_submenu({desenha, item, 30, 15, 5, 15}); }

}  // namespace menus
