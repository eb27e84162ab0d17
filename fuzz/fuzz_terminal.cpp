// Arbitrary bytes typed at a terminal as the keys of a whole session, in
// each character set: the terminal's key parser takes them in reads of
// sizes drawn from the bytes themselves, now and then with the pause after
// which an ESC stands alone. The bytes end at their first Ctrl+C (one is
// added where there is none), and no sequence, cut character or read's
// edge may swallow it: the session ends there with 255, unless a key
// before it ended it with 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/front/keyboard.h"
#include "console/keys.h"
#include "fuzz/locales.h"
#include "menus/menus.h"

namespace {

using fuzz::check;

class Typed : public console::Frontend {
 public:
  explicit Typed(std::string bytes) : bytes_(std::move(bytes)) {
    for (char c : bytes_) random_ = (random_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;  // FNV-1a
  }

  console::Event next(bool) override {
    for (;;) {
      console::TermKey k = parser_.next();
      if (k.kind == console::TermKey::key) return {console::Event::key, k.code};
      if (k.kind == console::TermKey::scroll) continue;
      if (parser_.waiting() && draw() % 4 == 0) {
        k = parser_.timed_out();
        if (k.kind == console::TermKey::key) return {console::Event::key, k.code};
        continue;
      }
      check(next_ < bytes_.size());  // else the Ctrl+C at the end went into something
      std::size_t n = std::min<std::size_t>(1 + draw() % 16, bytes_.size() - next_);
      parser_.push(reinterpret_cast<const unsigned char*>(bytes_.data()) + next_, n);
      next_ += n;
    }
  }

 private:
  std::uint64_t draw() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    return random_ >> 32;
  }

  std::string bytes_;
  std::size_t next_ = 0;
  std::uint64_t random_ = 0xCBF29CE484222325ull;
  console::KeyParser parser_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes.resize(std::min(bytes.find(static_cast<char>(console::keys::ctrl_c)), bytes.size()));
  bytes += static_cast<char>(console::keys::ctrl_c);
  fuzz::in_every_locale([&](fuzz::Set) {
    Typed typed(bytes);
    int status = console::run(typed, "calculadora", menus::main);
    check(status == 0 || status == 255);
  });
  return 0;
}
