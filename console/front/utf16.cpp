// UTF-8 and UTF-16 through Windows' own conversions.
#include "console/front/utf16.h"

#include "console/front/win32.h"

namespace console {

std::wstring utf16(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  // With no buffer the call only counts: the two bytes of "é" give 1 unit. The explicit size keeps
  // a terminator out; empty input gives 0, so an empty string.
  std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), static_cast<int>(out.size()));
  return out;
}

std::string utf8(std::wstring_view utf16) {
  const int size = static_cast<int>(utf16.size());
  // Counted first, as above; half a surrogate pair alone becomes U+FFFD, three bytes.
  std::string out(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

}  // namespace console
