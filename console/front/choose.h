// The choice of front end at start-up: the terminal when standard input and
// output are one it can draw on, else the plain front end. The front ends
// (this folder) are adapters that show the console's screen on a terminal,
// a pipe, a Windows console or a web page, each implementing
// console/frontend.h; the program's entry (app/programa.cpp) starts one here,
// the page's (app/pagina.cpp) through web.h.
#pragma once

#include <functional>

namespace console {

// Runs program on the front end chosen for standard input and output and
// returns the exit status.
int run_on_standard_io(const std::function<int()>& program);

}  // namespace console
