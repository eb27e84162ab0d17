// The character set on Windows: UTF-8, which pipes carry whatever the
// console's code page, and which the console reads and writes itself. The
// console front end takes the screen's characters as UTF-16 in any case.
#include <cstring>

#include "console/charset.h"
#include "console/front/locale.h"

namespace console {

bool take_locale(const char* locale) {
  if (std::strcmp(locale, "C.UTF-8") != 0 && std::strcmp(locale, "") != 0) return false;
  use_character_set("UTF-8");
  return true;
}

void take_locale() { take_locale(""); }

}  // namespace console
