// The front end for a terminal that can place its cursor: each update the
// changed part of every row, placed with the terminal's cursor controls, in
// one write. The controls are those terminfo gives for the terminal's type,
// or, where TERM names none terminfo knows, the ANSI ones every terminal
// emulator understands.
#include "console/front/terminal_posix.h"

#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/charset.h"
#include "console/frame.h"
#include "console/front/tty_posix.h"
#include "console/window.h"

namespace console {

namespace {

// A terminfo string without its padding ($<5>), which no emulator needs.
std::string unpadded(const char* s) {
  std::string out;
  for (; s && *s; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = std::strchr(s, '>');
      if (end) {
        s = end;
        continue;
      }
    }
    out += *s;
  }
  return out;
}

std::string capability(const char* name) {
  char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? std::string() : unpadded(s);
}

// A size from the environment, or 0 when it is none.
int size_in_environment(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return 0;
  char* end;
  long n = std::strtol(v, &end, 10);
  return *end || end == v || n < 1 || n > 10000 ? 0 : static_cast<int>(n);
}

// A frame of blank rows: what the terminal holds after a clear.
Frame blank(int rows, int cols) {
  Frame f;
  f.rows = rows;
  f.cols = cols;
  std::memset(f.cells, ' ', sizeof f.cells);
  return f;
}

// The cursor controls the drawing uses.
struct Controls {
  std::string cup;     // the cursor to a row and column, a terminfo template
  std::string clear;   // the screen blank, the cursor home
  std::string el;      // the row blank from the cursor on
  std::string ind;     // at the last row, the screen up one
  std::string up, down;  // the cursor a row up, a row down (not at the last)
  std::string hide, show;
  std::string enter, leave;  // the alternate screen, where there is one
  bool last_cell_scrolls = false;  // writing the bottom-right cell scrolls the terminal
  bool takes_titles = false;
  int rows = 0, cols = 0;          // terminfo's size, when the terminal tells none
};

// The ANSI ones: no alternate screen, which not every terminal has.
Controls ansi_controls() {
  Controls c;
  c.cup = "\033[%i%p1%d;%p2%dH";
  c.clear = "\033[H\033[2J";
  c.el = "\033[K";
  c.ind = "\n";
  c.up = "\033[A";
  c.down = "\n";
  c.hide = "\033[?25l";
  c.show = "\033[?25h";
  c.takes_titles = true;
  return c;
}

// Those terminfo gives for term, which setupterm has loaded.
Controls terminfo_controls(const char* term) {
  Controls c;
  c.cup = capability("cup");
  c.clear = capability("clear");
  c.el = capability("el");
  c.ind = capability("ind");
  c.up = capability("cuu1");
  c.down = capability("cud1");
  c.hide = capability("civis");
  c.show = capability("cnorm");
  c.enter = capability("smcup");
  c.leave = capability("rmcup");
  c.last_cell_scrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  std::string t = term;
  c.takes_titles = tigetflag(const_cast<char*>("XT")) > 0 || !capability("tsl").empty() || t.rfind("xterm", 0) == 0 ||
                   t.rfind("screen", 0) == 0 || t.rfind("tmux", 0) == 0 || t.rfind("rxvt", 0) == 0;
  c.rows = tigetnum(const_cast<char*>("lines"));
  c.cols = tigetnum(const_cast<char*>("cols"));
  if (c.clear.empty()) c.clear = ansi_controls().clear;
  return c;
}

class Terminal : public TtyFrontend {
 public:
  explicit Terminal(Controls controls) : c_(std::move(controls)) {
    takes_titles = c_.takes_titles;
    set_drawing_end(c_.leave + c_.show + "\r\n");
    later(c_.enter);
    resized();
  }

 private:
  // The cursor to row y, column x, counted from 0.
  std::string place(int y, int x) const { return tiparm(c_.cup.c_str(), y, x); }
  // The same, the shortest way from where it stands: a carriage return to
  // the row's start, and with it a row down; a row up; a step right over
  // cells of now, written again.
  void move(std::string& out, int y, int x, const Frame& now) {
    if (at_x_ >= 0 && at_y_ >= 0) {
      if (y == at_y_ && x == at_x_) return;
      if (y == at_y_ && x == 0) {
        out += '\r';
      } else if (y == at_y_ + 1 && x == 0 && y < rows_ && !c_.down.empty()) {
        out += '\r';
        out += c_.down;
      } else if (y == at_y_ - 1 && x == at_x_ && !c_.up.empty()) {
        out += c_.up;
      } else if (y == at_y_ && x > at_x_ && x - at_x_ <= 4 && y < now.rows && x <= now.cols) {
        char text[4 * max_locale_bytes];
        char* end = write_in_locale(text, now.cells[y] + at_x_, static_cast<std::size_t>(x - at_x_));
        out.append(text, static_cast<std::size_t>(end - text));
      } else {
        out += place(y, x);
      }
    } else {
      out += place(y, x);
    }
    at_y_ = y;
    at_x_ = x;
  }
  // The cursor shown or hidden, when it is not already.
  void cursor(std::string& out, bool shown) {
    if (shown == cursor_visible_) return;
    out += shown ? c_.show : c_.hide;
    cursor_visible_ = shown;
  }

  void draw(const Picture& picture) override {
    const Window& shown = picture.window;
    const Frame& now = picture.frame;
    std::string out;
    if (now.rows != drawn_.rows || now.cols != drawn_.cols) {
      cursor(out, false);
      out += c_.clear;
      at_y_ = at_x_ = 0;
      drawn_ = blank(now.rows, now.cols);
    } else if (int k = scrolled_up(drawn_, now); k > 0 && !c_.ind.empty() && now.rows == rows_) {
      // output that scrolled is scrolled on the terminal too, from its last row
      move(out, rows_ - 1, at_x_ < 0 ? 0 : at_x_, drawn_);
      for (int i = 0; i < k; ++i) out += c_.ind;
      drawn_ = shifted(drawn_, k);
    }
    char text[Screen::cols * max_locale_bytes];
    for (int y = 0; y < now.rows; ++y) {
      Span s = changed(drawn_, now, y);
      if (s.first == s.end) continue;
      // where the row is blank to its end, the terminal blanks it
      const int used = used_columns(now, y);
      const bool erase = !c_.el.empty() && s.end > used;
      int upto = erase ? std::max(s.first, used) : s.end;
      // a terminal that scrolls on its last cell never gets that one
      if (c_.last_cell_scrolls && y == rows_ - 1 && upto == cols_) --upto;
      move(out, y, s.first, now);
      char* end = write_in_locale(text, now.cells[y] + s.first, static_cast<std::size_t>(std::max(upto - s.first, 0)));
      out.append(text, static_cast<std::size_t>(end - text));
      // after the last column, where the cursor stands differs between terminals
      at_x_ = upto < cols_ ? std::max(upto, s.first) : -1;
      if (erase) out += c_.el;
    }
    drawn_ = now;
    if (shown.cursor_shown) move(out, shown.cursor_row, shown.cursor_col, now);
    cursor(out, shown.cursor_shown);
    if (picture.ring) out += '\a';
    send(out);
  }

  bool size(int& rows, int& cols) const override {
    rows = rows_;
    cols = cols_;
    return true;
  }
  bool moves_view() const override { return true; }
  void taken_again() override {
    later(c_.enter);
    resized();
  }

  void resized() override {
    winsize size{};
    rows_ = size_in_environment("LINES");
    cols_ = size_in_environment("COLUMNS");
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      cols_ = size.ws_col;
    }
    if (rows_ == 0) rows_ = c_.rows > 0 ? c_.rows : Screen::view_rows;
    if (cols_ == 0) cols_ = c_.cols > 0 ? c_.cols : Screen::cols;
    drawn_ = Frame{};
    at_y_ = at_x_ = -1;
  }

  // Where the alternate screen takes the drawing away, the rows last drawn
  // go on the normal screen, each with its line feed (a first row that
  // fills the terminal scrolls into its history to make room); where the
  // drawing stays, the prompt goes on the row below its last text, the
  // terminal scrolling up one when that is its last row.
  std::string last_words(const Picture& last) override {
    const int used = last_shown_row(*last.screen, last.window);
    if (!c_.leave.empty()) {
      std::string text = c_.leave + c_.show;
      for (int y = 0; y <= used; ++y) text += to_locale(shown_row(*last.screen, last.window, y)) + "\r\n";
      return text;
    }
    if (used + 1 < rows_) return place(used + 1, 0) + c_.show;
    return place(rows_ - 1, 0) + "\r\n" + c_.show;
  }

  Controls c_;
  int rows_ = 0, cols_ = 0;
  int at_y_ = -1, at_x_ = -1;  // where the terminal's cursor stands; -1 when that is not known
  bool cursor_visible_ = true;
  Frame drawn_;
};

}  // namespace

Description describe(const char* term) {
  int error = 0;
  if (!term || !*term || setupterm(const_cast<char*>(term), STDOUT_FILENO, &error) != 0) return Description::none;
  return capability("cup").empty() ? Description::no_cursor : Description::cursor;
}

std::unique_ptr<Frontend> open_terminal(const char* term) {
  return std::make_unique<Terminal>(term ? terminfo_controls(term) : ansi_controls());
}

}  // namespace console
