// Why a write failed, said in Portuguese as the program's own lines are.
#pragma once

#include <string>

namespace console {

// The reason for the C library's error code in the locale's character set:
// the program's own words for the errors a write may meet, the system's
// text for another.
std::string error_reason(int error);

}  // namespace console
