// The two main menus: main, where the program starts and ends, and menu,
// the one ESC leads to.
#pragma once

namespace menus {

int main();
void menu();

}  // namespace menus
