// The process on Windows: the console's control events, which end the
// program wherever it waits for input, the executable's path that titles
// it, and whether it runs in mintty.
#pragma once

#include "console/front/win32.h"

#include <string>
#include <string_view>

namespace console {

// What the control handler does with a console event.
struct ControlAction {
  bool ends;   // the program ends at its wait, with status 255
  bool waits;  // the window is going: the system ends the process once the
               // handler returns, so the handler holds on until the end is done
};
ControlAction control_action(DWORD event);

// From here on Ctrl+C, Ctrl+Break and closing the window end the program
// at its wait for input, the one it is in or the next; called on the
// program's own thread, whose end a window that is going waits for.
void handle_console_controls();

// Set, for good, once the program is to end, and once the window is going:
// every wait for input waits on the first.
HANDLE stop_event();
HANDLE closing_event();

// The executable's full path, in UTF-8, however long.
std::string executable_path();

// Whether standard input and output are both the pipes that mintty (Git
// Bash, MSYS2, Cygwin) gives for its pseudo-terminal in place of a
// console, by their names: \msys-...-pty... or \cygwin-...-pty....
bool on_mintty();
bool mintty_pipe_name(std::wstring_view name);

}  // namespace console
