// Telling keys from a terminal's bytes.
#include "console/front/keyboard.h"

#include "console/keys.h"

namespace console {

namespace {

TermKey key(int code) { return {TermKey::key, keys::of_char(code)}; }

TermKey scroll(ScrollKey k) { return {TermKey::scroll, 0, k}; }

// The parameters of a key's sequence are never longer.
constexpr std::size_t longest_sequence = 16;

}  // namespace

TermKey KeyParser::next() {
  for (;;) {
    if (state_ == text) {  // every byte of text goes through the decoder, ESC too
      int code = decoder_.next();
      if (code == keys::esc) {
        state_ = esc;
        continue;
      }
      if (code >= 0) return key(code);
      if (next_ == bytes_.size()) break;
      decoder_.feed(static_cast<unsigned char>(bytes_[next_++]));
      continue;
    }
    if (next_ == bytes_.size()) break;
    unsigned char b = static_cast<unsigned char>(bytes_[next_++]);
    switch (state_) {
      case text: break;
      case esc:
        if (b == '[' || b == 'O') {
          state_ = b == '[' ? csi : ss3;
          params_.clear();
          continue;
        }
        // ESC and then a key of its own: the byte is read again as text
        state_ = text;
        --next_;
        return key(keys::esc);
      case csi:
      case ss3:
        if (b >= 0x20 && b <= 0x3F) {  // parameters, kept up to a length no key's reaches
          if (params_.size() < longest_sequence) params_ += static_cast<char>(b);
          continue;
        }
        if (b >= 0x40 && b <= 0x7E) {
          TermKey k = finish(static_cast<char>(b));
          state_ = text;
          if (k.kind != TermKey::none) return k;
          continue;
        }
        state_ = text;
        --next_;  // no sequence has this byte, a control above all: it is read again as text
        continue;
    }
  }
  bytes_.clear();
  next_ = 0;
  return {};
}

// The key a sequence ends in: the same letters after CSI or SS3, the
// numbered keys only after CSI.
TermKey KeyParser::finish(char final) const {
  switch (final) {
    case 'A': return scroll(ScrollKey::line_up);
    case 'B': return scroll(ScrollKey::line_down);
    case 'C': return scroll(ScrollKey::right);
    case 'D': return scroll(ScrollKey::left);
    case 'H': return scroll(ScrollKey::home);
    case 'F': return scroll(ScrollKey::end);
    case '~': {
      if (state_ != csi) return {};
      int n = 0;
      for (char c : params_) {
        if (c < '0' || c > '9' || n > 1000) break;  // no key's number is that long
        n = n * 10 + (c - '0');
      }
      switch (n) {
        case 1: case 7: return scroll(ScrollKey::home);
        case 4: case 8: return scroll(ScrollKey::end);
        case 5: return scroll(ScrollKey::page_up);
        case 6: return scroll(ScrollKey::page_down);
        default: return {};
      }
    }
    default: return {};  // keys without a character give nothing
  }
}

TermKey KeyParser::timed_out() {
  State was = state_;
  state_ = text;
  if (was != text) return was == esc ? key(keys::esc) : TermKey{};
  decoder_.cut();
  return next();
}

}  // namespace console
