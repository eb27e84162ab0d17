// The page's entry: the menus on the page's console.
#include "console/front/web.h"
#include "menus/menus.h"

int main() { return console::run_in_page(menus::main); }
