// The console's state shared by its operations.
#pragma once

#include "console/console.h"
#include "console/frontend.h"
#include "console/screen.h"

namespace console {

struct Session {
  Screen screen;
  Frontend* front = nullptr;
  // scanf's pending line: what a conversion left unread waits here.
  char line[line_max + 1];
  int length = 0, pos = 0;
  bool input_ended = false;  // after Ctrl+Z: every later read finds the end
};

Session& session();
// Waits for a key; Ctrl+C, Ctrl+\ and the end of the console end the program.
int next_key();

}  // namespace console
