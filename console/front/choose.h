// The choice of front end at start-up: the terminal when standard input and
// output are one it can draw on, else the plain front end.
#pragma once

#include <functional>

namespace console {

// Runs program on the front end chosen for standard input and output and
// returns the exit status.
int run_on_standard_io(const std::function<int()>& program);

}  // namespace console
