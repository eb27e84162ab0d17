// The keys in a terminal's bytes: the locale's characters as Latin-1 codes,
// and the escape sequences of the keys that move the view. No I/O: the
// terminal front ends push what they read, and take keys out.
#pragma once

#include <cstddef>
#include <string>

#include "console/charset.h"
#include "console/window.h"

namespace console {

struct TermKey {
  enum Kind { none, key, scroll } kind = none;
  int code = 0;  // a key's Latin-1 code: Enter 13, Backspace 8 (DEL too)
  ScrollKey scroll_key = ScrollKey::line_up;
};

class KeyParser {
 public:
  void push(const unsigned char* bytes, std::size_t n) { bytes_.append(reinterpret_cast<const char*>(bytes), n); }
  // The next key in what was pushed, or none until more bytes come.
  TermKey next();
  // Whether an ESC, or the start of a sequence or of a character, waits
  // for what follows.
  bool waiting() const { return state_ != text || decoder_.holding(); }
  // How long what waits is waited for, in milliseconds: a lone ESC a
  // moment only, for a terminal at hand sends a key's sequence in one go;
  // the rest of a sequence begun (ESC and [ or O), or of a character, as
  // long as a slow link may take.
  int patience_ms() const { return state_ == esc ? lone_esc_ms : rest_of_key_ms; }
  static constexpr int lone_esc_ms = 25, rest_of_key_ms = 1000;
  // No more bytes came in time: a lone ESC is the ESC key; a cut sequence
  // gives nothing; a cut character loses its first byte, and the bytes
  // after it are keys again.
  TermKey timed_out();

 private:
  enum State { text, esc, csi, ss3 };
  TermKey finish(char final) const;

  std::string bytes_;
  std::size_t next_ = 0;
  State state_ = text;
  std::string params_;  // of the sequence under way
  Decoder decoder_;
};

}  // namespace console
