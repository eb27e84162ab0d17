// The two main menus: main, where the program starts and ends, and menu,
// the one ESC leads to.
#pragma once

namespace menus {

int main();
void menu();

// What ESC does where it leads to the return main menu: opens one more
// level, or at the nesting bound rings the bell and opens nothing.
void menu_esc();
constexpr int max_niveis = 1000;

// The repeat prompt every menu ends its turn with, at column, row: returns
// the key read, after clearing the screen and, for ESC, the return menu.
short nova_consulta(int coluna, int linha);

}  // namespace menus
