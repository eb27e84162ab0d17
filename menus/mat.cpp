// The mathematical-functions submenu.
#include "console/console.h"
#include "dialogos/dialogos.h"
#include "menus/menus.h"
#include "menus/submenu.h"
#include "text/latin1.h"

namespace menus {

using namespace text::literals;

namespace {

// The title, a blank row and the items fill rows 1 to 7, above row 9, where the loop reads the
// key.
void desenha() {
  console::printf("%s", "                 Escolha a operaçao\n\n"_latin1);
  console::printf(" 1- Fatorial \n");
  console::printf(" 2- Fibonacci \n");
  console::printf("%s", " 3- Multiplicação de matrizes\n"_latin1);
  console::printf("%s", " 4- Progressão Aritmética\n"_latin1);
  console::printf("%s", " 5- Progressão Geométrica\n"_latin1);
}

// Key '1' arrives as 0 and '5' as 4; '6' arrives as 5 and falls to default, which prints nothing.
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

void mat() {
  // The prompt shares row 19 with the ESC line: its 19 characters from column 5 end at column 23,
  // before column 30.
  laco_submenu({.desenha = desenha, .item = item, .esc_coluna = 30, .esc_linha = 19,
                .prompt_coluna = 5, .prompt_linha = 19});
}

}  // namespace menus
