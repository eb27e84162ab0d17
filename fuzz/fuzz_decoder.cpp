// Arbitrary bytes through the decoders, in each character set the program
// meets: the keys are Latin-1 codes, a control ends whatever came before
// it and comes out as itself, and Latin-1 text written in the set reads
// back as itself.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/front/keyboard.h"
#include "fuzz/locales.h"

namespace {

using fuzz::check;

// Feeds the bytes, then Enter, and checks what comes out.
void decode(const std::uint8_t* data, std::size_t size) {
  console::Decoder decoder;
  int last = -1;
  for (std::size_t i = 0; i <= size; ++i) {
    decoder.feed(i < size ? data[i] : '\r');
    for (int key; (key = decoder.next()) >= 0; last = key) check(key <= 255);
  }
  check(last == '\r');
  decoder.feed('A');
  check(decoder.next() == 'A');
}

// The same through the terminal's key parser, with a pause at the end.
void parse(const std::uint8_t* data, std::size_t size) {
  console::KeyParser parser;
  parser.push(data, size);
  for (console::TermKey k; (k = parser.next()).kind != console::TermKey::none;)
    check(k.kind != console::TermKey::key || (k.code >= 0 && k.code <= 255));
  parser.timed_out();
  const unsigned char enter = '\r';
  parser.push(&enter, 1);
  console::TermKey last, k;
  while ((k = parser.next()).kind != console::TermKey::none) last = k;
  check(last.kind == console::TermKey::key && last.code == '\r' && !parser.waiting());
}

// The console reads UTF-8 itself: the keys must be glibc's, with the
// console's rule that a character that fails loses its lead byte alone
// (the bytes after it are read afresh), and a cut one at the end nothing.
void as_glibc_reads_utf8(const std::uint8_t* data, std::size_t size) {
  std::vector<int> glibc, ours;
  for (std::size_t i = 0; i < size;) {
    std::mbstate_t state{};
    wchar_t wc;
    std::size_t n = std::mbrtowc(&wc, reinterpret_cast<const char*>(data) + i, size - i, &state);
    if (n == static_cast<std::size_t>(-2)) break;
    if (n == static_cast<std::size_t>(-1)) {
      ++i;
      continue;
    }
    glibc.push_back(n == 0 ? 0 : wc <= 255 ? static_cast<int>(wc) : '?');
    i += n == 0 ? 1 : n;
  }
  console::Decoder decoder;
  for (std::size_t i = 0; i < size; ++i) {
    decoder.feed(data[i]);
    for (int key; (key = decoder.next()) >= 0;) ours.push_back(key);
  }
  check(ours == glibc);
}

void read_back(const std::uint8_t* data, std::size_t size) {
  std::string latin1(reinterpret_cast<const char*>(data), size);
  std::string written = console::to_locale(latin1);
  console::Decoder back;
  std::string read;
  for (char c : written) {
    back.feed(static_cast<unsigned char>(c));
    for (int key; (key = back.next()) >= 0;) read += static_cast<char>(key);
  }
  std::string shown;
  for (char c : latin1) shown += static_cast<char>(console::shown_code(static_cast<unsigned char>(c)));
  check(read == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::in_every_locale([&](fuzz::Set set) {
    if (set == fuzz::Set::utf8) as_glibc_reads_utf8(data, size);
    decode(data, size);
    parse(data, size);
    read_back(data, size);
  });
  return 0;
}
