// The front end for a Windows console, and the console's rules around it:
// whether the window outlives the program, and how a key event becomes a
// key. The control events that end it are the process's
// (console/front/windows_process.h).
#pragma once

#include "console/front/win32.h"

#include <memory>

#include "console/frontend.h"
#include "console/window.h"

namespace console {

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

// The console front end on standard input and output, or nothing when they
// are not both a console.
std::unique_ptr<Frontend> open_console();

}  // namespace console
