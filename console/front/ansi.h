// The front end for a terminal that terminfo does not describe, or whose
// type is not set: the ANSI cursor controls every terminal emulator
// understands.
#pragma once

#include <memory>

#include "console/front/frontend.h"

namespace console {

std::unique_ptr<Frontend> open_ansi_terminal();

}  // namespace console
