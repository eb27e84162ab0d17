// Latin-1 to the character set in use and back.
#include "console/charset.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "console/eight.h"
#include "text/latin1.h"

namespace console {

namespace {

// Latin-1 codes 128 to 159 are controls with no picture of their own.
bool is_c1_control(unsigned char c) { return c >= 0x80 && c < 0xA0; }

// A Latin-1 code above 127 as ASCII: a letter's base letter, else '?'.
char base_letter(unsigned char latin1) {
  static const char letters[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs" "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (latin1 >= 0xC0) return letters[latin1 - 0xC0];
  return latin1 == 0xA0 ? ' ' : '?';
}

bool is_ascii(const std::string& set) { return set == "ANSI_X3.4-1968" || set == "ASCII"; }
bool is_utf8(const std::string& set) { return set == "UTF-8"; }

// A Latin-1 code's bytes in set: how many, or -1 when it has none there.
std::size_t encode(const std::string& set, unsigned char c, char* buf) {
  if (is_utf8(set)) return text::to_utf8(c, buf);
  std::mbstate_t state{};
  return std::wcrtomb(buf, static_cast<wchar_t>(c), &state);
}

// Every Latin-1 code as the set in use writes it, worked out once for
// each set taken.
struct Encoding {
  std::string codeset;
  bool ascii = false, utf8 = false;
  unsigned char shown[256];  // the code shown: itself, its base letter, or '?'
  char bytes[256][max_locale_bytes];
  unsigned char length[256];

  void take(const char* name) {
    codeset = name;
    ascii = is_ascii(codeset);
    utf8 = is_utf8(codeset);
    for (int i = 0; i < 256; ++i) {
      unsigned char c = static_cast<unsigned char>(i);
      char buf[MB_LEN_MAX];
      std::size_t n = c < 128 ? 1 : encode(codeset, c, buf);
      if (c < 128) {
        shown[c] = c;
      } else if (ascii) {
        shown[c] = static_cast<unsigned char>(base_letter(c));
      } else if (is_c1_control(c) || n == static_cast<std::size_t>(-1) || n > max_locale_bytes) {
        shown[c] = '?';  // a control would take cells of its own
      } else {
        shown[c] = c;
        std::memcpy(bytes[c], buf, n);
        length[c] = static_cast<unsigned char>(n);
      }
      if (shown[c] != c || c < 128) {
        bytes[c][0] = static_cast<char>(shown[c]);
        length[c] = 1;
      }
    }
  }
};

Encoding& encoding() {
  static Encoding e = [] {
    Encoding ascii;
    ascii.take("ANSI_X3.4-1968");
    return ascii;
  }();
  return e;
}

}  // namespace

void use_character_set(const char* name) {
  if (encoding().codeset != name) encoding().take(name);
}

const std::string& character_set() { return encoding().codeset; }

unsigned char shown_code(unsigned char latin1) { return encoding().shown[latin1]; }

char* write_in_locale(char* out, const unsigned char* latin1, std::size_t n) {
  const Encoding& e = encoding();
  for (std::size_t i = 0; i < n;) {
    // ASCII, the most of any screen, copied eight at a time up to the next
    // letter above it
    if (i + 8 <= n) {
      const std::uint64_t high = eight::above_ascii(eight::load(latin1 + i));
      const std::size_t ascii = high ? eight::before_first(high) : 8;
      std::memcpy(out, latin1 + i, 8);  // the room for n letters in the locale holds it
      out += ascii;
      i += ascii;
      if (ascii == 8) continue;
    }
    const unsigned char c = latin1[i++];
    if (c < 128) {
      *out++ = static_cast<char>(c);
    } else {
      std::memcpy(out, e.bytes[c], sizeof e.bytes[c]);
      out += e.length[c];
    }
  }
  return out;
}

std::string to_locale(std::string_view latin1) {
  std::string out(latin1.size() * max_locale_bytes, '\0');
  char* end = write_in_locale(out.data(), reinterpret_cast<const unsigned char*>(latin1.data()), latin1.size());
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string shown_text(std::string_view bytes) {
  std::string out;
  std::mbstate_t state{};
  for (std::size_t i = 0; i < bytes.size();) {
    wchar_t wc;
    std::size_t n = std::mbrtowc(&wc, bytes.data() + i, bytes.size() - i, &state);
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      out += '?';
      state = {};
      ++i;
      continue;
    }
    if (n == 0) n = 1;
    bool control = wc < 32 || wc == 127 || (wc >= 0x80 && wc < 0xA0);
    if (control) out += '?';
    else out.append(bytes.data() + i, n);
    i += n;
  }
  return out;
}

void Decoder::put(int code) {
  if (first_ == count_) first_ = count_ = 0;
  if (count_ < static_cast<int>(sizeof codes_ / sizeof codes_[0])) codes_[count_++] = code;
}

Decoder::Decoder()
    : kind_(encoding().ascii ? Kind::ascii : encoding().utf8 ? Kind::utf8 : Kind::other) {}

void Decoder::feed(unsigned char byte) {
  switch (kind_) {
    // ASCII has no character above 127: such a byte comes in as '?', as a
    // character with no Latin-1 form does, and a number holding it is refused.
    case Kind::ascii: return put(byte < 128 ? byte : '?');
    case Kind::utf8: return feed_utf8(byte);
    case Kind::other: return feed_other(byte);
    case Kind::utf16le:
    case Kind::utf16be: return feed_utf16(byte);
  }
}

void Decoder::read_utf16(bool big_endian) { kind_ = big_endian ? Kind::utf16be : Kind::utf16le; }

// As UTF-8 is read: a pair makes a character (none with a Latin-1 form),
// and a half of a pair alone is none.
void Decoder::feed_utf16(unsigned char byte) {
  if (half_ < 0) {
    half_ = byte;
    return;
  }
  const unsigned first = static_cast<unsigned>(half_);
  const unsigned unit = kind_ == Kind::utf16be ? first << 8 | byte : static_cast<unsigned>(byte) << 8 | first;
  half_ = -1;
  const bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
  if (high_) {
    high_ = false;
    if (low) return put('?');
  }
  if (high) {
    high_ = true;
    return;
  }
  if (!low) put(unit <= 0xFF ? static_cast<int>(unit) : '?');
}

// As glibc's UTF-8, byte for byte, so that the same bytes give the same
// keys on every system: the old five- and six-byte forms make a character
// too (one with no Latin-1 form), and a longer form than a code needs, or
// half of a UTF-16 pair, is no character.
void Decoder::feed_utf8(unsigned char byte) {
  if (pending_ > 0) {
    if ((byte & 0xC0) != 0x80) {
      // the cut sequence goes: after its lead came continuation bytes, which
      // start nothing, and this byte is read afresh
      pending_ = 0;
      return feed_utf8(byte);
    }
    code_ = code_ << 6 | (byte & 0x3F);
    if (--pending_ > 0) return;
    if (code_ < least_ || (code_ >= 0xD800 && code_ < 0xE000)) return;
    return put(code_ <= 0xFF ? static_cast<int>(code_) : '?');
  }
  if (byte < 0x80) return put(byte);
  if (byte < 0xC2 || byte > 0xFD) return;
  pending_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : byte < 0xF8 ? 3 : byte < 0xFC ? 4 : 5;
  code_ = byte & (0x3F >> pending_);
  least_ = 1u << (pending_ == 1 ? 7 : 5 * pending_ + 1);
}

void Decoder::feed_other(unsigned char byte) {
  if (byte < 128 && held_count_ == 0) return put(byte);  // ASCII is itself in every set here
  if (byte < 0x20 || byte == 0x7F || held_count_ == longest) return read_afresh(byte);
  wchar_t wc;
  char c = static_cast<char>(byte);
  std::size_t n = std::mbrtowc(&wc, &c, 1, &state_);
  if (n == static_cast<std::size_t>(-2)) {
    held_[held_count_++] = byte;
    return;
  }
  if (n == static_cast<std::size_t>(-1)) {
    state_ = {};
    if (held_count_ > 0) read_afresh(byte);
    return;  // else a byte that starts nothing
  }
  held_count_ = 0;
  put(n == 0 ? 0 : static_cast<unsigned long>(wc) <= 255 ? static_cast<int>(wc) : '?');
}

// The character under way is none: its lead byte goes, and the bytes after
// it, then byte, are read again from the start of a character.
void Decoder::read_afresh(unsigned char byte) {
  drop_lead();
  feed_other(byte);
}

void Decoder::drop_lead() {
  unsigned char after_lead[longest];
  const int count = held_count_ > 0 ? held_count_ - 1 : 0;
  std::memcpy(after_lead, held_ + 1, static_cast<std::size_t>(count));
  held_count_ = 0;
  state_ = {};
  for (int i = 0; i < count; ++i) feed_other(after_lead[i]);
}

// In UTF-8 the bytes after a lead are continuation bytes, which start
// nothing, and in UTF-16 half a unit or half a pair is none; in another set
// the bytes after the lead may start a character of their own again.
void Decoder::cut() {
  pending_ = 0;
  half_ = -1;
  high_ = false;
  while (held_count_ > 0) drop_lead();
}

}  // namespace console
