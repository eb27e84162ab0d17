// The front end for a terminal that can place its cursor, drawn with the
// controls terminfo gives for its type, or the ANSI ones.
#pragma once

#include <memory>

#include "console/frontend.h"

namespace console {

// What terminfo says of a terminal type (none for no type); a description
// it finds stays loaded for open_terminal.
enum class Description { none, no_cursor, cursor };
Description describe(const char* term);

// The front end on standard input and output, both terminals: of type term,
// which describe found able to place its cursor, or, for nullptr, one that
// takes the ANSI controls.
std::unique_ptr<Frontend> open_terminal(const char* term);

}  // namespace console
