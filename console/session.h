// The console's state shared by its operations.
#pragma once

#include <string>

#include "console/console.h"
#include "console/frontend.h"
#include "console/screen.h"

namespace console {

struct Session {
  Screen screen;
  Frontend* front = nullptr;
  // The window the front end shows, and what its last picture showed.
  int rows = Screen::view_rows, cols = Screen::cols;
  long bells_shown = 0;
  std::string title_shown;
  // scanf's pending line: what a conversion left unread waits here.
  char line[line_max + 1];
  int length = 0, pos = 0;
  bool input_ended = false;  // after Ctrl+Z: every later read finds the end
};

Session& session();
// Waits for a key, the screen shown and the view moved by the keys that
// move it; Ctrl+C, Ctrl+\ and the end of the console end the program.
int next_key();

}  // namespace console
