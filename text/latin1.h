// Screen text written in the source as it shows, in UTF-8, and turned into
// the screen's Latin-1 at compile time: "Operação"_latin1 is the bytes
// "Opera\xE7\xE3o", so that a text is found with grep as it reads on the
// screen. A character that Latin-1 lacks does not compile. Every layer may
// use it, as it uses the standard library: it depends on nothing.
#pragma once

#include <cstddef>

namespace text {

// The Latin-1 codes of n bytes of UTF-8 into out, which has room for n;
// returns how many. A character beyond U+00FF, or a broken sequence,
// throws, which at compile time stops the build.
constexpr std::size_t to_latin1(const char* utf8, std::size_t n, char* out) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out[k++] = utf8[i];
      continue;
    }
    const unsigned char next = i + 1 < n ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if ((c != 0xC2 && c != 0xC3) || (next & 0xC0) != 0x80) throw "not a Latin-1 character in UTF-8";
    out[k++] = static_cast<char>((c & 0x03) << 6 | (next & 0x3F));
    ++i;
  }
  return k;
}

// A Latin-1 code's UTF-8 into out, which has room for 2: how many bytes.
constexpr std::size_t to_utf8(unsigned char latin1, char* out) {
  if (latin1 < 0x80) {
    out[0] = static_cast<char>(latin1);
    return 1;
  }
  out[0] = static_cast<char>(0xC0 | latin1 >> 6);
  out[1] = static_cast<char>(0x80 | (latin1 & 0x3F));
  return 2;
}

// A literal's Latin-1 bytes, made while compiling.
template <std::size_t N>
struct Latin1 {
  char bytes[N] = {};
  constexpr Latin1(const char (&utf8)[N]) { to_latin1(utf8, N - 1, bytes); }
};

inline namespace literals {

// The text's Latin-1 bytes, which live as long as the program.
template <Latin1 t>
constexpr const char* operator""_latin1() {
  return t.bytes;
}

}  // namespace literals

}  // namespace text
