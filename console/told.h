// What a screen reader is told of the console, picture after picture, so
// that someone who does not see the screen knows where they are: a screen
// drawn after a clear, as its text; else what the program added to its
// view, less the echo of a key the reader said itself as it was typed; the
// rows or columns a scroll key brought into the window; and the bell where
// nothing else changed. No I/O: the page's front end (web.cpp) says it.
#pragma once

#include <string>

#include "console/frame.h"
#include "console/frontend.h"

namespace console {

// What the reader was told so far.
struct Told {
  Frame view;            // the whole view, as told
  long position = 0;     // where the view stood (Screen::view_position)
  bool cleared = true;   // the screen was cleared since, or nothing was told yet
  Window window{};       // the window of the last picture
  bool moved = false;    // and whether a scroll key had moved it
};

// A screen as one sentence: its rows in order, without their blanks and
// the runs of dots that lead a menu's items to them, each item as its key
// and its name, the items after their title ("Escolha a operação: 1
// Multiplicação, 2 Divisão, ...") and the other rows each a sentence.
std::string spoken_screen(const Frame& view);

// What to tell of picture, in Latin-1, a line feed after each thing told,
// and told brought up to it. echoed is the key the program read last when
// the reader said that key itself as it was typed, else -1: its echo is
// not told again.
std::string tell(Told& told, const Picture& picture, int echoed);

}  // namespace console
