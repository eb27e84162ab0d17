// The character set the console uses, as the platform gives it.
#pragma once

namespace console {

// On a POSIX system, the locale's character type from the environment: a C
// or POSIX one, which has no letters above 127, is taken as C.UTF-8 where
// the system has it, as current tools do, unless LC_ALL names it: then the
// screen is plain ASCII. On Windows, UTF-8, which pipes carry whatever the
// console's code page.
void take_locale();

// Takes the character type of the locale named, and its set for the
// console; false, and nothing changed, when the system has no such locale.
bool take_locale(const char* locale);

}  // namespace console
