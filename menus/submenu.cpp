// The submenu loop.
#include "menus/submenu.h"

#include "console/console.h"
#include "console/keys.h"
#include "menus/menus.h"

namespace menus {

void laco_submenu(const Submenu& s) {
  char num;
  short c;
  do {
    console::clrscr();
    s.desenha();
    console::gotoxy(s.esc_coluna, s.esc_linha);
    console::printf(" ESC - Voltar ao menu inicial");
    console::gotoxy(1, 9);
    num = static_cast<char>(console::getch());
    // Once the return menu closes, the turn goes on: ESC reaches item as 27 - 49 = -22, which
    // picks nothing, and the repeat prompt follows.
    if (num == console::keys::esc) menu_esc();
    s.item(num - tecla_1);
    c = nova_consulta(s.prompt_coluna, s.prompt_linha);
  } while (c == tecla_s);
}

}  // namespace menus
