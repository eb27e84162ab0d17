// The loop the three submenus share.
#pragma once

namespace menus {

struct Submenu {
  void (*desenha)();   // title and item lines
  void (*item)(int n);  // runs item n, the key code minus tecla_1; nothing for a key that picks none
  int esc_coluna, esc_linha;
  int prompt_coluna, prompt_linha;
};

// Draws the submenu and its ESC line, reads a key on row 9 (ESC first opens
// the return main menu), runs the item it picks, then the repeat prompt,
// until that gets anything but 's'.
void laco_submenu(const Submenu& s);

}  // namespace menus
