// Arbitrary bytes through the decoders, in each character set the program
// meets (the first byte picks UTF-8 or ASCII): the keys are Latin-1 codes,
// a bad byte never takes the key after it, and Latin-1 text written in the
// set reads back as itself.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/charset.h"
#include "console/front/keyboard.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::setlocale(LC_CTYPE, data[0] & 1 ? "C" : "C.UTF-8");
  ++data;
  --size;

  console::Decoder decoder;
  for (std::size_t i = 0; i < size; ++i) {
    int key = decoder.feed(data[i]);
    check(key >= -1 && key <= 255);
  }
  check(decoder.feed('A') == 'A');

  console::KeyParser parser;
  parser.push(data, size);
  for (console::TermKey k; (k = parser.next()).kind != console::TermKey::none;)
    check(k.kind != console::TermKey::key || (k.code >= 0 && k.code <= 255));
  parser.timed_out();
  const unsigned char a = 'A';
  parser.push(&a, 1);
  console::TermKey k = parser.next();
  check(k.kind == console::TermKey::key && k.code == 'A');

  std::string latin1(reinterpret_cast<const char*>(data), size);
  std::string written = console::to_locale(latin1);
  console::Decoder back;
  std::string read;
  for (unsigned char c : written)
    if (int key = back.feed(c); key >= 0) read += static_cast<char>(key);
  std::string shown;
  for (unsigned char c : latin1) shown += static_cast<char>(console::shown_code(c));
  check(read == shown);
  return 0;
}
