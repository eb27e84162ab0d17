// The program's menus: the two main menus, the three submenus, the repeat
// prompt every menu ends its turn with, and the keys they answer to. Each
// draws itself on the console and runs the items' dialogues (dialogos/);
// the entries in app/ start main on a front end, which the menus never see.
#pragma once

namespace menus {

// A menu's items are picked by the key code minus the code of '1'; 's' at
// the repeat prompt shows the menu again.
constexpr int tecla_1 = '1';
constexpr int tecla_s = 's';

// main, where the program starts and ends, and menu, the one ESC leads to.
int main();
void menu();

// The submenus of items 7, 8 and 9.
void menu_trig();
void menu_c();
void mat();

// What ESC does where it leads to the return main menu: opens one more
// level, or at the nesting bound rings the bell and opens nothing.
void menu_esc();
constexpr int max_niveis = 1000;

// The repeat prompt at column, row, or lower where the item wrote on that
// row or below it: returns the key read, after clearing the screen and, for
// ESC, the return menu.
short nova_consulta(int coluna, int linha);

}  // namespace menus
