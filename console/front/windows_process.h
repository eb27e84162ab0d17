// The process on Windows: the console's control events, which end the
// program wherever it waits for input, and the executable's path that
// titles it.
#pragma once

#include "console/front/win32.h"

#include <string>

namespace console {

// What the control handler does with a console event.
struct ControlAction {
  bool ends;   // the program ends at its wait, with status 255
  bool waits;  // the window is going: the system ends the process once the
               // handler returns, so the handler holds on until the end is done
};
ControlAction control_action(DWORD event);

// From here on Ctrl+C, Ctrl+Break and closing the window end the program
// at its wait for input, the one it is in or the next; called on the thread
// that reads.
void handle_console_controls();

// Set, for good, once the program is to end, and once the window is going.
HANDLE stop_event();
HANDLE closing_event();
// Whether the program is to end; from the first true, the handler stops
// cancelling the reads of the thread that reads.
bool stop_asked();
// The program reads no more: the handler need not cancel anything.
void stop_taken();

// The executable's full path, in UTF-8, however long.
std::string executable_path();

}  // namespace console
