// The process entry: the arguments and the environment are not read.
#include "console/standard.h"
#include "menus/principal.h"

int main() { return console::run_standard(menus::main); }
