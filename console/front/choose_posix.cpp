// Picks the front end at start-up and runs the program on it.
#include "console/front/choose.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "console/charset.h"
#include "console/console.h"
#include "console/front/lines_posix.h"
#include "console/front/locale.h"
#include "console/front/output_posix.h"
#include "console/front/plain.h"
#include "console/front/signals_posix.h"
#include "console/front/terminal_posix.h"

namespace console {

namespace {

// On a terminal: the controls terminfo gives when TERM names a type that
// can place the cursor, lines for one that cannot (dumb), and the ANSI
// controls when TERM names none terminfo knows. Standard output open for
// reading only is no terminal to draw on: its pages fail as they are written.
std::unique_ptr<Frontend> terminal_front_end() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || !open_for_writing(STDOUT_FILENO)) return nullptr;
  const char* term = std::getenv("TERM");
  switch (describe(term)) {
    case Description::cursor: return open_terminal(term);
    case Description::no_cursor: return open_dumb_terminal();
    case Description::none: return open_terminal(nullptr);
  }
  return nullptr;
}

}  // namespace

int run_on_standard_io(const std::function<int()>& program) {
  take_uncaught_exceptions();
  take_locale();  // the character set only: numbers keep C's point
  std::error_code error;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  std::string title = error ? "calculadora" : shown_text(path);
  if (auto terminal = terminal_front_end()) return run(*terminal, title, program);
  return run_plain(STDIN_FILENO, STDOUT_FILENO, title, program);
}

}  // namespace console
