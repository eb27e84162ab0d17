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

// Decodes the locale's bytes one at a time into Latin-1 codes. A byte that
// cannot go on a sequence ends it, and is decoded afresh, so that a bad or
// cut sequence loses only its own bytes, never the key after it.
class Decoder {
 public:
  Decoder();
  // The Latin-1 code the byte completes, '?' for a character that has no
  // Latin-1 form, or -1 while a character is incomplete or when the bytes
  // are no character.
  int feed(unsigned char byte);

 private:
#ifdef _WIN32
  // continuation bytes still to come, the bits so far, and the least code
  // that a sequence of that length may give
  unsigned pending_ = 0, code_ = 0, least_ = 0;
#else
  std::mbstate_t state_{};
  bool pending_ = false;  // bytes of an unfinished character came before
  bool bytes_are_latin1_;
#endif
};

}  // namespace console
