// The page's front end and its start-up: the program runs in a web page,
// which shows the screen and hands over the keys.
#pragma once

#include <functional>

namespace console {

// Runs program on the page, titled with the page's address, tells the page
// how it ended and returns the exit status.
int run_in_page(const std::function<int()>& program);

}  // namespace console
