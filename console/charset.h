// The screen's Latin-1 against the locale's character set.
#pragma once

#include <cwchar>
#include <string>
#include <string_view>

namespace console {

// Takes the character type from the environment. A C or POSIX one, which
// has no letters above 127, is taken as C.UTF-8 where the system has it, as
// current tools do, unless LC_ALL names it: then the screen is plain ASCII.
void take_locale();

// Latin-1 codes 128 to 159 are controls with no picture of their own.
bool is_c1_control(unsigned char c);

// Whether the locale's set is plain ASCII, where an accented letter is
// written as its base letter.
bool ascii_locale();
// A Latin-1 code above 127 as ASCII: a letter's base letter, else '?'.
char base_letter(unsigned char latin1);

// Latin-1 text in the locale's character set; a character it lacks, or a
// control, shows as '?'.
std::string to_locale(std::string_view latin1);

// Decodes the locale's bytes one at a time into Latin-1 codes.
class Decoder {
 public:
  Decoder();
  // The Latin-1 code the byte completes, or -1 while a character is
  // incomplete, invalid or outside Latin-1.
  int feed(unsigned char byte);

 private:
  std::mbstate_t state_{};
  bool bytes_are_latin1_;
};

}  // namespace console
