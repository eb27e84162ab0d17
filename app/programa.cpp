// The process entry: the arguments and the environment are not read.
#include "console/front/choose.h"
#include "menus/menus.h"

int main() { return console::run_on_standard_io(menus::main); }
