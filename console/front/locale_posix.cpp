// The character set of a POSIX system's locale.
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "console/charset.h"
#include "console/front/locale.h"

namespace console {

bool take_locale(const char* locale) {
  if (!std::setlocale(LC_CTYPE, locale)) return false;
  use_character_set(nl_langinfo(CODESET));
  return true;
}

void take_locale() {
  take_locale("");
  const std::string& set = character_set();
  if (set != "ANSI_X3.4-1968" && set != "ASCII") return;
  const char* all = std::getenv("LC_ALL");
  if (all && (std::strcmp(all, "C") == 0 || std::strcmp(all, "POSIX") == 0)) return;
  take_locale("C.UTF-8");  // where there is none, C stays
}

}  // namespace console
