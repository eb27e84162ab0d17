// The screen's Latin-1 against the locale's character set (on Windows,
// where pipes carry UTF-8 whatever the code page, against UTF-8).
#pragma once

#include <cwchar>
#include <string>
#include <string_view>

namespace console {

// Takes the character type from the environment. A C or POSIX one, which
// has no letters above 127, is taken as C.UTF-8 where the system has it, as
// current tools do, unless LC_ALL names it: then the screen is plain ASCII.
void take_locale();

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

// Decodes the locale's bytes into Latin-1 codes. When the bytes of a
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

 private:
  void put(int code);
#ifdef _WIN32
  // continuation bytes still to come, the bits so far, and the least code
  // that a sequence of that length may give
  unsigned pending_ = 0, code_ = 0, least_ = 0;
  static constexpr int longest = 6;
#else
  void read_afresh(unsigned char byte);
  static constexpr int longest = 8;  // no character set here has a longer character
  std::mbstate_t state_{};
  unsigned char held_[longest];  // the bytes of the character under way
  int held_count_ = 0;
  bool ascii_;
#endif
  int codes_[longest + 1];
  int first_ = 0, count_ = 0;
};

}  // namespace console
