// One update of a terminal that places its cursor: the changed part of
// every row, a row's blank end erased, the terminal scrolled where the
// output scrolled, and the cursor moved the shortest way.
#include "console/front/terminal_update.h"

#include <algorithm>
#include <cstring>

#include "console/charset.h"

namespace console {

Controls ansi_controls() {
  Controls c;
  c.clear = "\033[H\033[2J";
  c.el = "\033[K";
  c.ind = "\n";
  c.up = "\033[A";
  c.down = "\n";
  c.hide = "\033[?25l";
  c.show = "\033[?25h";
  return c;
}

namespace {

// A frame of blank rows: what the terminal holds after a clear.
Frame blank(int rows, int cols) {
  Frame f;
  f.rows = rows;
  f.cols = cols;
  std::memset(f.cells, ' ', sizeof f.cells);
  return f;
}

// The bytes of one update as they are written, and the terminal's cursor
// as they leave it.
class Writer {
 public:
  Writer(const Controls& c, const Place& place, int rows, TerminalCursor& at)
      : c_(c), place_(place), rows_(rows), at_(at) {}

  // The cursor to row y, column x, the shortest way from where it stands:
  // a carriage return to the row's start, and with it a row down; a row
  // up; a step right over cells of now, written again; else placed.
  void move(int y, int x, const Frame& now) {
    if (at_.col >= 0 && at_.row >= 0) {
      if (y == at_.row && x == at_.col) return;
      if (y == at_.row && x == 0) {
        out += '\r';
      } else if (y == at_.row + 1 && x == 0 && y < rows_ && !c_.down.empty()) {
        out += '\r';
        out += c_.down;
      } else if (y == at_.row - 1 && x == at_.col && !c_.up.empty()) {
        out += c_.up;
      } else if (y == at_.row && x > at_.col && x - at_.col <= 4 && y < now.rows && x <= now.cols) {
        char text[4 * max_locale_bytes];
        char* end = write_in_locale(text, now.cells[y] + at_.col, static_cast<std::size_t>(x - at_.col));
        out.append(text, static_cast<std::size_t>(end - text));
      } else {
        out += place_(y, x);
      }
    } else {
      out += place_(y, x);
    }
    at_.row = y;
    at_.col = x;
  }

  // The cursor shown or hidden, when it is not already.
  void cursor(bool shown) {
    if (shown == at_.visible) return;
    out += shown ? c_.show : c_.hide;
    at_.visible = shown;
  }

  std::string out;

 private:
  const Controls& c_;
  const Place& place_;
  const int rows_;
  TerminalCursor& at_;
};

}  // namespace

std::string terminal_update(const Frame& drawn, const Frame& now, Cursor cursor, bool ring, const Controls& c,
                            const Place& place, int rows, int cols, TerminalCursor& at) {
  Writer w(c, place, rows, at);
  Frame before;  // what the terminal shows once cleared or scrolled
  const Frame* shows = &drawn;
  if (now.rows != drawn.rows || now.cols != drawn.cols) {
    w.cursor(false);
    w.out += c.clear;
    at.row = at.col = 0;
    before = blank(now.rows, now.cols);
    shows = &before;
  } else if (int k = scrolled_up(drawn, now); k > 0 && !c.ind.empty() && now.rows == rows) {
    // output that scrolled is scrolled on the terminal too, from its last row
    w.move(rows - 1, at.col < 0 ? 0 : at.col, drawn);
    for (int i = 0; i < k; ++i) w.out += c.ind;
    before = shifted(drawn, k);
    // the bottom-right cell, which a terminal that scrolls on it never got,
    // goes up blank with its row
    if (c.last_cell_scrolls && now.cols == cols) before.cells[rows - 1 - k][cols - 1] = ' ';
    shows = &before;
  }
  char text[Screen::cols * max_locale_bytes];
  for (int y = 0; y < now.rows; ++y) {
    Span s = changed(*shows, now, y);
    if (s.first == s.end) continue;
    // where the row is blank to its end, the terminal blanks it
    const int used = used_columns(now, y);
    const bool erase = !c.el.empty() && s.end > used;
    int upto = erase ? std::max(s.first, used) : s.end;
    // a terminal that scrolls on its last cell never gets that one
    if (c.last_cell_scrolls && y == rows - 1 && upto == cols) --upto;
    w.move(y, s.first, now);
    char* end = write_in_locale(text, now.cells[y] + s.first, static_cast<std::size_t>(std::max(upto - s.first, 0)));
    w.out.append(text, static_cast<std::size_t>(end - text));
    // after the last column, where the cursor stands differs between terminals
    at.col = upto < cols ? std::max(upto, s.first) : -1;
    if (erase) w.out += c.el;
  }
  if (cursor.shown) w.move(cursor.row, cursor.col, now);
  w.cursor(cursor.shown);
  if (ring) w.out += '\a';
  return std::move(w.out);
}

}  // namespace console
