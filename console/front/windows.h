// The front end for a Windows console, and the console's rules around it:
// the control events, the title's path, whether the window outlives the
// program, and how a key event becomes a key.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string>

#include "console/front/frontend.h"
#include "console/window.h"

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

// Whether the last screen stays until the user closes the window: when the
// console belongs to this process alone, as after a double-click. A shell
// sharing it (cmd, PowerShell) takes it back at the end.
bool keeps_window(DWORD console_processes);

// What a key event gives: a key, a move of the view, or nothing.
struct Key {
  enum Kind { none, character, scrolling } kind = none;
  int code = 0;  // a Latin-1 code, for a character
  ScrollKey scroll = ScrollKey::line_up;
  int times = 1;  // a key held down comes as one event
};
Key key_of(const KEY_EVENT_RECORD& event);

// The executable's full path, in UTF-8, however long.
std::string executable_path();

// Bytes from file descriptor fd, as read(2) gives them, or -1 once the
// program is to end; from a console, what is typed comes as UTF-8, as a
// pipe carries it, whatever the code page.
int read_input(int fd, unsigned char* buf, int size);

// The console front end on standard input and output, or nothing when they
// are not both a console.
std::unique_ptr<Frontend> open_console();

}  // namespace console
