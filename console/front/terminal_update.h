// What a terminal that places its cursor is sent for one update: the bytes
// that bring it from the frame it shows to the frame now, with its cursor
// where the picture has it. A pure function of the frames, the terminal's
// controls and size, and what it knows of the terminal's cursor (no I/O, no
// terminfo), so that it is tested against a model terminal.
#pragma once

#include <functional>
#include <string>

#include "console/frame.h"

namespace console {

// The controls an update sends, as bytes; an empty one the terminal lacks.
struct Controls {
  std::string clear;     // the screen blank, the cursor home
  std::string el;        // the row blank from the cursor on
  std::string ind;       // at the last row, the screen up one
  std::string up, down;  // the cursor a row up, a row down (not at the last)
  std::string hide, show;
  bool last_cell_scrolls = false;  // writing the bottom-right cell scrolls the terminal
};

// The ANSI ones, which every terminal emulator understands.
Controls ansi_controls();

// The bytes that take the cursor to row, col (from 0): terminfo's cup
// expanded, which the front end leaves to terminfo.
using Place = std::function<std::string(int row, int col)>;

// Where the picture has the cursor: at row, col of the window, or hidden.
struct Cursor {
  bool shown = false;
  int row = 0, col = 0;
};

// What the updates know of the terminal's cursor, from one to the next:
// where it stands, -1 where that is not known (at first, after a change of
// size, after a write to the last column), and whether it shows.
struct TerminalCursor {
  int row = -1, col = -1;
  bool visible = true;
};

// The bytes that bring a terminal of rows by cols that shows drawn to show
// now, its cursor as cursor says, and a bell after them when ring; at is
// the terminal's cursor before and after. A drawn of another size than now
// (Frame{} where what the terminal shows is not known) is cleared first.
// On a terminal whose last cell scrolls, that cell is never written.
std::string terminal_update(const Frame& drawn, const Frame& now, Cursor cursor, bool ring, const Controls& controls,
                            const Place& place, int rows, int cols, TerminalCursor& at);

}  // namespace console
