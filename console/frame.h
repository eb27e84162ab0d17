// The frames the renderers draw from: the cells a window showed last and
// shows now, and how two of them differ, so that a front end sends only
// what changed (terminal_update.cpp, lines_posix.cpp, web.cpp), and a
// screen reader hears only what was added (web.cpp).
#pragma once

#include <string>

#include "console/screen.h"
#include "console/window.h"

namespace console {

// The cells a window shows, row by row: what a front end drew last, so
// that it draws again only what changed.
struct Frame {
  int rows = 0, cols = 0;
  unsigned char cells[Screen::view_rows][Screen::cols];
};
Frame frame(const Screen& screen, const Window& window);

// The columns [first, end) of row y where two frames of one size differ;
// first == end when the row is the same.
struct Span {
  int first = 0, end = 0;
};
Span changed(const Frame& drawn, const Frame& now, int y);

// How many rows the output scrolled up between the frame drawn and the
// frame now: the k for which most of now's rows are drawn's rows k further
// down, else 0. shifted(drawn, k) is what scrolling drawn up k rows leaves
// on the terminal, with blank rows below (or down, for a negative k, with
// blank rows above).
int scrolled_up(const Frame& drawn, const Frame& now);
Frame shifted(const Frame& drawn, int k);
// The columns of row y up to its last non-blank one.
int used_columns(const Frame& f, int y);
// What now shows that drawn did not, for a screen reader to say: for each
// row that changed, what was written after the drawn text when that only
// grew (a typed key, the rest of a prompt), else the whole row; blanks at
// both ends dropped and a line feed after each. The output scrolled up
// scrolled rows between the two (Screen::view_position tells), and now is
// taken against drawn scrolled so; a frame of another size adds all it
// shows.
std::string added_text(const Frame& drawn, const Frame& now, long scrolled);

}  // namespace console
