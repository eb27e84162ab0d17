// The front end for a dumb terminal, which cannot place its cursor: the
// screen written as lines.
#pragma once

#include <memory>

#include "console/frontend.h"

namespace console {

std::unique_ptr<Frontend> open_dumb_terminal();

}  // namespace console
