// Latin-1 to the locale's character set and back.
#include "console/charset.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace console {

void take_locale() {
  std::setlocale(LC_CTYPE, "");
  if (!ascii_locale()) return;
  const char* all = std::getenv("LC_ALL");
  if (all && (std::strcmp(all, "C") == 0 || std::strcmp(all, "POSIX") == 0)) return;
  std::setlocale(LC_CTYPE, "C.UTF-8");  // where there is none, C stays
}

bool ascii_locale() {
  const char* set = nl_langinfo(CODESET);
  return std::strcmp(set, "ANSI_X3.4-1968") == 0 || std::strcmp(set, "ASCII") == 0;
}

bool is_c1_control(unsigned char c) { return c >= 0x80 && c < 0xA0; }

char base_letter(unsigned char latin1) {
  static const char letters[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs" "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (latin1 >= 0xC0) return letters[latin1 - 0xC0];
  return latin1 == 0xA0 ? ' ' : '?';
}

std::string to_locale(std::string_view latin1) {
  if (ascii_locale()) {
    std::string out(latin1);
    for (char& c : out)
      if (static_cast<unsigned char>(c) >= 128) c = base_letter(static_cast<unsigned char>(c));
    return out;
  }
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
