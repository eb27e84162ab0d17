// printf's formatting, apart from the screen.
#pragma once

#include <cstdarg>
#include <string>

namespace console {

// C's vsnprintf, except that a floating conversion whose digits are all
// zeros prints without a minus sign, in the same field width.
std::string format_text(const char* format, va_list args);

}  // namespace console
