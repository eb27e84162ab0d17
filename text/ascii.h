// Classes of ASCII characters, whatever the C library's locale says of
// the bytes above 127.
#pragma once

namespace text {

constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace text
