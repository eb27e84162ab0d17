// Picks the front end at start-up on Windows and runs the program on it:
// the console when standard input and output are one, else the plain front
// end on bytes as they are.
#include <fcntl.h>
#include <io.h>

#include "console/console.h"
#include "console/front/choose.h"
#include "console/front/plain.h"
#include "console/front/windows.h"
#include "console/front/windows_process.h"

namespace console {

int run_on_standard_io(const std::function<int()>& program) {
  handle_console_controls();  // before anything is drawn
  std::string title = executable_path();
  if (auto windows_console = open_console()) return run(*windows_console, title, program);
  // No CR LF or Ctrl+Z translation by the C runtime: pages as on Linux.
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  return run_plain(0, 1, title, program);
}

}  // namespace console
