// The trigonometric submenu.
#include "console/console.h"
#include "dialogos/dialogos.h"
#include "menus/menus.h"
#include "menus/submenu.h"
#include "text/latin1.h"

namespace menus {

using namespace text::literals;

namespace {

// The last item lands on row 8, right above row 9, where the loop puts the cursor for the key; one
// more line here would run into it.
void desenha() {
  console::printf("%s", "                          Escolha a operaçao\n\n"_latin1);
  console::printf("....... 1 - Seno\n");
  console::printf("....... 2 - Cosseno\n");
  console::printf("....... 3 - Tangente\n");
  console::printf("....... 4 - Cotangente\n");
  console::printf("....... 5 - Cossecante\n");
  console::printf("....... 6 - Secante\n");
}

// n goes on unchanged as the function number, so the drawn order has to match it: key '4' gives 3,
// the cotangent.
void item(int n) {
  switch (n) {
    case 0: case 1: case 2: case 3: case 4: case 5:
      dialogos::item_trigonometrica(n);
      break;
    default:
      break;
  }
}

}  // namespace

void menu_trig() {
  laco_submenu({.desenha = desenha, .item = item, .esc_coluna = 30, .esc_linha = 15,
                .prompt_coluna = 5, .prompt_linha = 15});
}

}  // namespace menus
