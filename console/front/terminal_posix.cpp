// The front end for a terminal that can place its cursor: its size, its
// controls, and each update (terminal_update.h) in one write. The controls
// are those terminfo gives for the terminal's type, or, where TERM names
// none terminfo knows, the ANSI ones every terminal emulator understands.
#include "console/front/terminal_posix.h"

#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/charset.h"
#include "console/frame.h"
#include "console/front/terminal_update.h"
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

// What the front end takes from the terminal's description: the controls
// the updates send, and its own.
struct Capabilities {
  Controls drawing;
  std::string cup;           // the cursor to a row and column, a terminfo template
  std::string enter, leave;  // the alternate screen, where there is one
  bool takes_titles = false;
  int rows = 0, cols = 0;  // terminfo's size, when the terminal tells none
};

// The ANSI ones: no alternate screen, which not every terminal has.
Capabilities ansi_capabilities() {
  Capabilities c;
  c.drawing = ansi_controls();
  c.cup = "\033[%i%p1%d;%p2%dH";
  c.takes_titles = true;
  return c;
}

// Those terminfo gives for term, which setupterm has loaded.
Capabilities terminfo_capabilities(const char* term) {
  Capabilities c;
  Controls& d = c.drawing;
  c.cup = capability("cup");
  d.clear = capability("clear");
  d.el = capability("el");
  d.ind = capability("ind");
  d.up = capability("cuu1");
  d.down = capability("cud1");
  d.hide = capability("civis");
  d.show = capability("cnorm");
  c.enter = capability("smcup");
  c.leave = capability("rmcup");
  d.last_cell_scrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  std::string t = term;
  c.takes_titles = tigetflag(const_cast<char*>("XT")) > 0 || !capability("tsl").empty() || t.rfind("xterm", 0) == 0 ||
                   t.rfind("screen", 0) == 0 || t.rfind("tmux", 0) == 0 || t.rfind("rxvt", 0) == 0;
  c.rows = tigetnum(const_cast<char*>("lines"));
  c.cols = tigetnum(const_cast<char*>("cols"));
  if (d.clear.empty()) d.clear = ansi_controls().clear;
  return c;
}

class Terminal : public TtyFrontend {
 public:
  explicit Terminal(Capabilities capabilities) : c_(std::move(capabilities)) {
    takes_titles = c_.takes_titles;
    set_drawing_end(c_.leave + c_.drawing.show + "\r\n");
    later(c_.enter);
    resized();
  }

 private:
  // The cursor to row y, column x, counted from 0.
  std::string place(int y, int x) const { return tiparm(c_.cup.c_str(), y, x); }

  void draw(const Picture& picture) override {
    const Window& shown = picture.window;
    const Place place = [this](int y, int x) { return this->place(y, x); };
    send(terminal_update(drawn_, picture.frame, {shown.cursor_shown, shown.cursor_row, shown.cursor_col}, picture.ring,
                         c_.drawing, place, rows_, cols_, at_));
    drawn_ = picture.frame;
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
    at_.row = at_.col = -1;
  }

  // Where the alternate screen takes the drawing away, the rows last drawn
  // go on the normal screen, each with its line feed (a first row that
  // fills the terminal scrolls into its history to make room); where the
  // drawing stays, the prompt goes on the row below its last text, the
  // terminal scrolling up one when that is its last row.
  std::string last_words(const Picture& last) override {
    const int used = last_shown_row(*last.screen, last.window);
    if (!c_.leave.empty()) {
      std::string text = c_.leave + c_.drawing.show;
      for (int y = 0; y <= used; ++y) text += to_locale(shown_row(*last.screen, last.window, y)) + "\r\n";
      return text;
    }
    if (used + 1 < rows_) return place(used + 1, 0) + c_.drawing.show;
    return place(rows_ - 1, 0) + "\r\n" + c_.drawing.show;
  }

  Capabilities c_;
  int rows_ = 0, cols_ = 0;
  TerminalCursor at_;  // where the terminal's cursor stands, and whether it shows
  Frame drawn_;
};

}  // namespace

Description describe(const char* term) {
  int error = 0;
  if (!term || !*term || setupterm(const_cast<char*>(term), STDOUT_FILENO, &error) != 0) return Description::none;
  return capability("cup").empty() ? Description::no_cursor : Description::cursor;
}

std::unique_ptr<Frontend> open_terminal(const char* term) {
  return std::make_unique<Terminal>(term ? terminfo_capabilities(term) : ansi_capabilities());
}

}  // namespace console
