#include "menus/submenu.h"

#include "console/console.h"
#include "menus/principal.h"

namespace menus {

void laco_submenu(const Submenu& s, const std::function<void(int)>& item,
                  const std::function<void()>& antes_do_prompt) {
  char num;
  short c;
  do {
    console::clrscr();
    s.desenha();
    console::gotoxy(s.esc_coluna, s.esc_linha);
    console::printf(" ESC - Voltar ao menu inicial");
    console::gotoxy(1, 9);
    num = static_cast<char>(console::getch());
    if (num == 27) menu_esc();
    item(num - 49);
    if (antes_do_prompt) antes_do_prompt();
    c = nova_consulta(s.prompt_coluna, s.prompt_linha);
  } while (c == 115);
}

}  // namespace menus
