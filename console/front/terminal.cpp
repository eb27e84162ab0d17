// The terminal front end for terminals that terminfo describes, drawn
// through ncursesw, which finds the shortest way to change the screen.
#include "console/front/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/charset.h"
#include "console/front/tty.h"
#include "console/window.h"

namespace console {

namespace {

const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s ? s : nullptr;
}

// LINES and COLUMNS override the terminal's own size only when they are
// sizes at all.
bool sane_size_in_environment() {
  for (const char* name : {"LINES", "COLUMNS"}) {
    const char* v = std::getenv(name);
    if (!v) continue;
    char* end;
    long n = std::strtol(v, &end, 10);
    if (*end || end == v || n < 1 || n > 10000) return false;
  }
  return true;
}

class Curses : public TtyFrontend {
 public:
  explicit Curses(const char* term) {
    use_env(sane_size_in_environment());
    screen_ = newterm(term, stdout, stdin);
    if (!screen_) return;
    set_term(screen_);
    raw();
    noecho();
    nonl();
    typeahead(-1);  // the keys are read here, not by the library
    std::string t = term;
    takes_titles = tigetflag(const_cast<char*>("XT")) > 0 || capability("tsl") || t.rfind("xterm", 0) == 0 ||
                   t.rfind("screen", 0) == 0 || t.rfind("tmux", 0) == 0 || t.rfind("rxvt", 0) == 0;
    alternate_screen_ = capability("smcup") != nullptr;
    std::string fault;
    for (const char* cap : {"rmcup", "cnorm"})
      if (const char* s = capability(cap)) fault += s;
    on_fault_write(fault);
    for (int c = 0; c < 256; ++c) wide_[c] = shown_code(static_cast<unsigned char>(c));
  }

  ~Curses() override { restore(nullptr); }

  bool opened() const { return screen_ != nullptr; }

 private:
  void draw(const Screen& screen, int offset, bool ring) override {
    shown_ = window(screen, offset, LINES, COLS);
    Frame now = frame(screen, shown_);
    bool fresh = now.rows != drawn_.rows || now.cols != drawn_.cols;
    if (fresh) werase(stdscr);
    wchar_t text[Screen::cols];
    for (int y = 0; y < now.rows; ++y) {
      Span s = fresh ? Span{0, now.cols} : changed(drawn_, now, y);
      if (s.first == s.end) continue;
      for (int x = s.first; x < s.end; ++x) text[x - s.first] = wide_[now.cells[y][x]];
      mvwaddnwstr(stdscr, y, s.first, text, s.end - s.first);
    }
    drawn_ = now;
    curs_set(shown_.cursor_shown ? 1 : 0);
    if (shown_.cursor_shown) wmove(stdscr, shown_.cursor_row, shown_.cursor_col);
    if (ring) beep();
    wrefresh(stdscr);
    terminal_rows_ = LINES;
  }

  void resized() override {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    drawn_ = Frame{};
  }

  void stop_drawing() override {
    if (!screen_) return;
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }

  // Where the alternate screen takes the drawing away, the rows last drawn
  // go on the normal screen, each with its line feed (a first row that
  // fills the terminal scrolls into its history to make room); where the
  // drawing stays, the library leaves the cursor on the last row, and a
  // line feed gives the prompt a row of its own when that row holds text.
  std::string last_words(const Screen& last) override {
    int used = -1;
    for (int y = 0; y < shown_.rows; ++y)
      if (!shown_row(last, shown_, y).empty()) used = y;
    if (!alternate_screen_) return used + 1 >= terminal_rows_ ? "\n" : "";
    std::string text;
    for (int y = 0; y <= used; ++y) text += to_locale(shown_row(last, shown_, y)) + "\n";
    return text;
  }

  SCREEN* screen_ = nullptr;
  bool alternate_screen_ = false;
  wchar_t wide_[256];
  Window shown_{};  // what the last draw showed
  Frame drawn_;
  int terminal_rows_ = 0;
};

}  // namespace

Description describe(const char* term) {
  int error = 0;
  if (setupterm(const_cast<char*>(term), STDOUT_FILENO, &error) != OK) return Description::none;
  Description d = capability("cup") ? Description::cursor : Description::no_cursor;
  del_curterm(cur_term);
  return d;
}

std::unique_ptr<Frontend> open_terminal(const char* term) {
  auto terminal = std::make_unique<Curses>(term);
  if (!terminal->opened()) return nullptr;  // given back as it was found
  return terminal;
}

}  // namespace console
