// The loop the three submenus share.
#pragma once

#include <functional>

namespace menus {

struct Submenu {
  void (*desenha)();  // title and item lines
  int esc_coluna, esc_linha;
  int prompt_coluna, prompt_linha;
};

// Draws the submenu, runs the chosen item (item gets the key code minus 49
// and does nothing for a key that selects none), then the repeat prompt.
// antes_do_prompt runs after every key, item or not.
void laco_submenu(const Submenu& s, const std::function<void(int)>& item,
                  const std::function<void()>& antes_do_prompt = nullptr);

void mat();
void menu_c();
void menu_trig();

}  // namespace menus
