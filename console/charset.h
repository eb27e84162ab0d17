// The screen's Latin-1 against the character set of the terminal, the
// pipes or the page.
#pragma once

#include <cwchar>
#include <string>
#include <string_view>

namespace console {

// The character set in use, by the name the C library gives it (a CODESET
// such as UTF-8, ISO-8859-1, GB18030 or ANSI_X3.4-1968), which the
// platform's start-up takes (console/front/locale.h): ASCII until then.
// UTF-8 is read and written by this console itself, the same on every
// system; another set, through the C library's locale, which must be one
// of that set.
void use_character_set(const char* name);
const std::string& character_set();

// Latin-1 text in the locale's character set: a character it lacks, or a
// C1 control, shows as '?', and in ASCII an accented letter as its base
// letter. shown_code(c) is the Latin-1 code shown in the place of c.
std::string to_locale(std::string_view latin1);
unsigned char shown_code(unsigned char latin1);
// The same into out, which has room for max_locale_bytes a character;
// returns the end of what it wrote.
constexpr std::size_t max_locale_bytes = 4;
char* write_in_locale(char* out, const unsigned char* latin1, std::size_t n);

// Text in the locale's character set from outside (a file's path), as it
// can be shown: each byte that is no character there, and each control
// (C0, DEL, C1), as '?'.
std::string shown_text(std::string_view bytes);

// Decodes the bytes of the set in use into Latin-1 codes. When the bytes of a
// character under way turn out to be none (a byte that cannot go on it, or
// a control, which is never inside a character), its first byte goes and
// the bytes after it are read afresh, so that a bad or cut sequence loses
// only its lead byte and never a key after it, in every character set.
class Decoder {
 public:
  Decoder();
  // Takes the next byte in.
  void feed(unsigned char byte);
  // The next Latin-1 code the bytes make, '?' for a character that has no
  // Latin-1 form, or -1 until one more is complete. A byte fed can complete
  // several (the bytes of a failed character read afresh): take them all
  // before the next byte.
  int next() { return first_ < count_ ? codes_[first_++] : -1; }
  // From now on the bytes are UTF-16, in the byte order given, whatever the
  // set in use: a file that opened with UTF-16's byte order mark.
  void read_utf16(bool big_endian);
  bool reads_utf8() const { return kind_ == Kind::utf8; }
  // Whether the bytes of a character are under way.
  bool holding() const { return pending_ > 0 || half_ >= 0 || high_ || held_count_ > 0; }
  // No more bytes come for now (the input ended, or a terminal sent no
  // more in time): the character under way is a cut one, read as any
  // other that turns out to be none.
  void cut();

 private:
  void put(int code);
  void feed_utf8(unsigned char byte);
  void feed_other(unsigned char byte);
  void feed_utf16(unsigned char byte);
  void read_afresh(unsigned char byte);
  void drop_lead();

  enum class Kind { ascii, utf8, other, utf16le, utf16be } kind_;
  // UTF-8: continuation bytes still to come, the bits so far, and the least
  // code that a sequence of that length may give
  unsigned pending_ = 0, code_ = 0, least_ = 0;
  // UTF-16: the first byte of a unit under way, or -1, and a first half of
  // a pair waiting for its second
  int half_ = -1;
  bool high_ = false;
  // another set: the bytes of the character under way
  static constexpr int longest = 8;  // no character set here has a longer character
  std::mbstate_t state_{};
  unsigned char held_[longest];
  int held_count_ = 0;
  int codes_[longest + 1];
  int first_ = 0, count_ = 0;
};

}  // namespace console
