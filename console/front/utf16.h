// UTF-8, the program's text on Windows, and UTF-16, the text of Windows'
// wide-character calls, both ways.
#pragma once

#include <string>
#include <string_view>

namespace console {

std::wstring utf16(std::string_view utf8);
std::string utf8(std::wstring_view utf16);

}  // namespace console
