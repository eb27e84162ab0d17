// The console of the process: the terminal when there is one, else the
// plain front end.
#pragma once

#include <functional>

namespace console {

// Runs program on standard input and output and returns the exit status.
int run_standard(const std::function<int()>& program);

}  // namespace console
