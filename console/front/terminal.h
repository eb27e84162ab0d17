// The front end for a real terminal, through ncursesw.
#pragma once

#include <memory>

#include "console/front/frontend.h"

namespace console {

// The terminal front end on standard input and output, or nothing when they
// are not both terminals or the terminal type is missing or unusable.
std::unique_ptr<Frontend> open_terminal();

}  // namespace console
