// The page's build of the program with the plain front end, for node: the
// menus in the page's libraries, keys from standard input and pages on
// standard output in UTF-8, as the other systems' programs give them
// through pipes.
#include "console/charset.h"
#include "console/front/plain.h"
#include "menus/menus.h"

int main() {
  console::use_character_set("UTF-8");
  return console::run_plain(0, 1, "calculadora", menus::main);
}
