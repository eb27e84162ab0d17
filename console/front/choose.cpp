// Picks the front end at start-up and runs the program on it.
#include "console/front/choose.h"

#include <filesystem>
#include <system_error>

#include "console/charset.h"
#include "console/console.h"
#include "console/front/plain.h"
#include "console/front/terminal.h"

namespace console {

int run_on_standard_io(const std::function<int()>& program) {
  take_locale();  // the character set only: numbers keep C's point
  std::error_code error;
  std::string title = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error) title = "calculadora";
  if (auto terminal = open_terminal()) return run(*terminal, title, program);
  Plain plain(0, stdout);
  return run(plain, title, program);
}

}  // namespace console
