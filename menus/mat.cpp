// The mathematical-functions submenu.
#include "console/console.h"
#include "dialogos/dialogos.h"
#include "menus/menus.h"
#include "menus/submenu.h"

namespace menus {

namespace {

void desenha() {
  console::printf("                 Escolha a opera\xE7" "ao\n\n");
  console::printf(" 1- Fatorial \n");
  console::printf(" 2- Fibonacci \n");
  console::printf(" 3- Multiplica\xE7%co de matrizes\n", 0xE3);
  console::printf(" 4- Progress%co Aritm%ctica\n", 0xE3, 0xE9);
  console::printf(" 5- Progress%co Geom%ctrica\n", 0xE3, 0xE9);
}

void item(int n) {
  switch (n) {
    case 0: dialogos::item_fatorial(); break;
    case 1: dialogos::item_fibonacci(); break;
    case 2: dialogos::mult_matriz(); break;
    case 3: dialogos::item_pa(); break;
    case 4: dialogos::item_pg(); break;
    default: break;
  }
}

}  // namespace

void mat() { laco_submenu({desenha, item, 30, 19, 5, 19}); }

}  // namespace menus
