// The front end for terminals that terminfo describes, through ncursesw.
#pragma once

#include <memory>

#include "console/front/frontend.h"

namespace console {

// What terminfo says of a terminal type.
enum class Description { none, no_cursor, cursor };
Description describe(const char* term);

// The front end on standard input and output, both terminals of type term,
// which can place its cursor; nothing when it cannot be opened.
std::unique_ptr<Frontend> open_terminal(const char* term);

}  // namespace console
