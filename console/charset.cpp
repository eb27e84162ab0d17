// Latin-1 to the locale's character set and back.
#include "console/charset.h"

#include <langinfo.h>

#include <climits>
#include <cstring>

namespace console {

namespace {
// ASCII has no letters above 127, so there the bytes pass as they are, as
// an 8-bit console of the old kind would take them.
bool ascii_locale() {
  const char* set = nl_langinfo(CODESET);
  return std::strcmp(set, "ANSI_X3.4-1968") == 0 || std::strcmp(set, "ASCII") == 0;
}
}  // namespace

bool is_c1_control(unsigned char c) { return c >= 0x80 && c < 0xA0; }

std::string to_locale(std::string_view latin1) {
  if (ascii_locale()) return std::string(latin1);
  std::string out;
  char buf[MB_LEN_MAX];
  std::mbstate_t state{};
  for (unsigned char c : latin1) {
    std::size_t n = c < 128 ? 1 : std::wcrtomb(buf, static_cast<wchar_t>(c), &state);
    if (c < 128) buf[0] = static_cast<char>(c);
    if (n == static_cast<std::size_t>(-1) || is_c1_control(c)) {
      out += '?';
      state = {};
    } else {
      out.append(buf, n);
    }
  }
  return out;
}

Decoder::Decoder() : bytes_are_latin1_(ascii_locale()) {}

int Decoder::feed(unsigned char byte) {
  if (bytes_are_latin1_) return byte;
  wchar_t wc;
  char c = static_cast<char>(byte);
  std::size_t n = std::mbrtowc(&wc, &c, 1, &state_);
  if (n == static_cast<std::size_t>(-2)) return -1;  // more bytes to come
  if (n == static_cast<std::size_t>(-1)) {
    state_ = {};
    return -1;
  }
  if (n == 0) return 0;
  return wc >= 0 && wc <= 255 ? static_cast<int>(wc) : -1;
}

}  // namespace console
