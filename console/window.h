// What a front end shows of the screen: the part of the view that fits its
// window, and the scroll-back over the buffer. Pure functions of the model,
// so that every front end shows the same.
#pragma once

#include <string>

#include "console/screen.h"

namespace console {

// The keys that move the view over the buffer: a row, a page, to the first
// row (home) and back to the cursor (end); and, in a window narrower than
// the screen, some columns left and right.
enum class ScrollKey { line_up, line_down, page_up, page_down, home, end, left, right };

// How far a window is moved from where the program left it: rows (negative
// is up) and columns (negative is left). A key that types or picks brings
// it back.
struct Moved {
  int rows = 0, cols = 0;
  bool operator==(const Moved&) const = default;
};

// Where key moves a window of rows by cols from moved: a row or a page of
// the window's rows at a time, over the rows that hold output, from the
// buffer's first to the last written (or the program's own view, when that
// goes lower); half the window's width at a time across the screen's 80
// columns, and not at all in a window as wide as the screen. End comes
// back to the cursor.
Moved moved(const Screen& screen, Moved from, ScrollKey key, int rows, int cols);

// A window counts as a terminal's cells do, from 0.
struct Window {
  int top, left;      // the buffer's rows above the window's first, and columns left of it
  int rows, cols;     // how many of each are shown
  bool cursor_shown;  // in the window, and the view not moved up or down
  int cursor_row, cursor_col;  // on the window, when shown
};

// What a window of rows by cols shows of the view: all of it when the window
// is large enough, else the part that holds the cursor; then moved.
Window window(const Screen& screen, Moved moved, int rows, int cols);

// Row y (from 0) of what the window shows, as Latin-1 text without trailing
// blanks.
std::string shown_row(const Screen& screen, const Window& window, int y);

// The last row (from 0) of what the window shows that holds text, or -1: at
// the end, the shell's prompt goes below it.
int last_shown_row(const Screen& screen, const Window& window);

}  // namespace console
