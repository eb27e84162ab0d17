// The character sets every input is tried in: UTF-8, Latin-1, ASCII and
// GB18030, whose characters of two and four bytes take ASCII bytes after
// their first. Those beside C and C.UTF-8 are made by tests/locales.sh and
// found through LOCPATH; one that cannot be taken stops the fuzzer.
#pragma once

#include "console/front/locale.h"

namespace fuzz {

enum class Set { utf8, latin1, ascii, gb18030 };

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Runs test(set) with each set taken as the locale's character type.
template <class Test>
void in_every_locale(Test test) {
  static const struct {
    Set set;
    const char* name;
  } locales[] = {{Set::utf8, "C.UTF-8"}, {Set::latin1, "pt_BR.ISO-8859-1"}, {Set::ascii, "C"},
                 {Set::gb18030, "zh_CN.GB18030"}};
  for (const auto& l : locales) {
    check(console::take_locale(l.name));
    test(l.set);
  }
}

}  // namespace fuzz
