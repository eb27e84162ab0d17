// Picks the front end at start-up on Windows and runs the program on it:
// the console when standard input and output are one, else the plain front
// end on bytes as they are, with a word on how to have the console in
// mintty.
#include <fcntl.h>
#include <io.h>

#include <initializer_list>

#include "console/charset.h"
#include "console/console.h"
#include "console/front/choose.h"
#include "console/front/locale.h"
#include "console/front/plain.h"
#include "console/front/windows.h"
#include "console/front/windows_process.h"
#include "console/front/write_all.h"
#include "text/latin1.h"

namespace console {

using namespace text::literals;

int run_on_standard_io(const std::function<int()>& program) {
  handle_console_controls();  // before anything is drawn
  take_locale();
  std::string title = executable_path();
  if (auto windows_console = open_console()) return run(*windows_console, title, program);
  // No CR LF or Ctrl+Z translation by the C runtime: bytes as on Linux.
  for (int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
  if (on_mintty()) {
    // Nothing shows until a screen is cleared: how to have the console there.
    std::string hint = to_locale(
        "calculadora: este terminal não é um console do Windows e o programa segue como por um pipe; "
        "rode winpty ./calculadora.exe, ou use o Windows Terminal\n"_latin1);
    write_all(2, hint.data(), hint.size());
  }
  return run_plain(0, 1, title, program);
}

}  // namespace console
