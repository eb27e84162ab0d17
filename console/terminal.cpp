// Terminal handling in one place: the modes, the signals, the title, and the
// restore on every way out.
#include "console/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/charset.h"

namespace console {

namespace {

volatile sig_atomic_t stop_signal = 0;
void on_stop_signal(int sig) { stop_signal = sig; }

const int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

bool has_string(const char* cap) {
  char* s = tigetstr(cap);
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s;
}

class Terminal : public Frontend {
 public:
  Terminal(SCREEN* screen, const termios& modes, const sigset_t& old_mask, const sigset_t& wait_mask)
      : screen_(screen), modes_(modes), old_mask_(old_mask), wait_mask_(wait_mask) {
    const char* term = std::getenv("TERM");
    std::string t = term ? term : "";
    takes_titles_ = tigetflag(const_cast<char*>("XT")) > 0 || has_string("tsl") ||
                    t.rfind("xterm", 0) == 0 || t.rfind("screen", 0) == 0 ||
                    t.rfind("tmux", 0) == 0 || t.rfind("rxvt", 0) == 0;
    alternate_screen_ = has_string("smcup");
  }

  int read_key(const Screen& screen) override {
    int scroll = 0;
    draw(screen, scroll);
    for (;;) {
      if (stop_signal) return key_closed;
      wint_t ch;
      int kind = wget_wch(stdscr, &ch);
      if (kind == ERR) {
        if (!wait_for_input()) return key_closed;
        continue;
      }
      if (kind == KEY_CODE_YES) {
        int max_top = Screen::rows - Screen::view_rows;
        int top = screen.top() + scroll;
        switch (ch) {
          case KEY_UP: top -= 1; break;
          case KEY_DOWN: top += 1; break;
          case KEY_PPAGE: top -= Screen::view_rows; break;
          case KEY_NPAGE: top += Screen::view_rows; break;
          case KEY_BACKSPACE: return 8;
          case KEY_ENTER: return 13;
          case KEY_RESIZE: break;
          default: continue;  // keys without a character give nothing
        }
        scroll = std::clamp(top, 0, max_top) - screen.top();
        draw(screen, scroll);
        continue;
      }
      if (ch == '\n' || ch == '\r') return 13;
      if (ch == 127) return 8;
      if (ch <= 255) return static_cast<int>(ch);
    }
  }

  void finish(const Screen& screen) override {
    draw(screen, 0);
    endwin();
    delscreen(screen_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
    if (alternate_screen_) {
      // The library's screen is gone with the alternate one: write the part
      // of the view it showed on the normal screen, and no line feed after
      // a last row that fills the terminal, or the first would scroll away.
      int last = -1;
      for (int y = 0; y < shown_rows_; ++y)
        if (!part(screen, y).empty()) last = y;
      std::string text;
      for (int y = 0; y <= last; ++y) text += to_locale(part(screen, y)) + (y < last ? "\n" : "");
      if (last >= 0 && last + 1 < terminal_rows_) text += "\n";
      write_all(text);
    }
    set_title(screen.title);
    for (int sig : stop_signals) signal(sig, SIG_DFL);
    sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
  }

 private:
  // Blocks until a key arrives or a signal comes; the signals are let in only
  // here, so one sent at any other time is seen at the next wait.
  bool wait_for_input() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    int n = ppoll(&in, 1, nullptr, &wait_mask_);
    if (n > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL))) return false;
    return true;
  }

  void draw(const Screen& screen, int scroll) {
    int top = screen.top() + scroll;
    int height = std::min(LINES, Screen::view_rows), width = std::min(COLS, Screen::cols);
    int cursor_row = screen.cursor_buffer_row() - top;  // 0-based on view
    int cursor_col = screen.cursor_column() - 1;
    bool cursor_on_view = cursor_row >= 0 && cursor_row < Screen::view_rows;
    // A small terminal shows the part of the view that holds the cursor.
    int first_row = std::clamp(cursor_row - height + 1, 0, Screen::view_rows - height);
    int first_col = std::clamp(cursor_col - width + 1, 0, Screen::cols - width);
    shown_top_ = top + first_row;
    shown_col_ = first_col;
    shown_rows_ = height;
    shown_cols_ = width;
    terminal_rows_ = LINES;
    werase(stdscr);
    wchar_t line[Screen::cols + 1];
    for (int y = 0; y < height; ++y) {
      int r = top + first_row + y;
      for (int x = 0; x < width; ++x) line[x] = shown(screen.cell(r, first_col + x));
      line[width] = L'\0';
      mvwaddnwstr(stdscr, y, 0, line, width);
    }
    bool cursor_shown = cursor_on_view && scroll == 0;
    curs_set(cursor_shown ? 1 : 0);
    if (cursor_shown) wmove(stdscr, cursor_row - first_row, cursor_col - first_col);
    if (screen.bells > bells_) beep();
    bells_ = screen.bells;
    wrefresh(stdscr);
    if (screen.title != title_) set_title(screen.title);
  }

  // Row y of the part of the buffer last drawn, without trailing blanks.
  std::string part(const Screen& screen, int y) const {
    std::string row = screen.buffer_row(shown_top_ + y);
    if (static_cast<int>(row.size()) <= shown_col_) return {};
    return row.substr(static_cast<std::size_t>(shown_col_), static_cast<std::size_t>(shown_cols_));
  }

  // A Latin-1 cell as the locale can show it.
  static wchar_t shown(unsigned char c) {
    if (c < 128) return c;
    if (is_c1_control(c)) return L'?';  // a control would take cells of its own
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(buf, static_cast<wchar_t>(c), &state) == static_cast<std::size_t>(-1)
               ? L'?'
               : static_cast<wchar_t>(c);
  }

  void set_title(const std::string& title) {
    title_ = title;
    if (takes_titles_) write_all("\033]2;" + title + "\a");
  }

  static void write_all(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  SCREEN* screen_;
  termios modes_;
  sigset_t old_mask_, wait_mask_;
  bool takes_titles_ = false, alternate_screen_ = false;
  long bells_ = 0;
  int shown_top_ = 0, shown_col_ = 0, shown_rows_ = 0, shown_cols_ = 0, terminal_rows_ = 0;
  std::string title_;
};

}  // namespace

std::unique_ptr<Frontend> open_terminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  const char* term = std::getenv("TERM");
  if (!term || !*term) return nullptr;
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return nullptr;

  // Our handlers go in before the library's start, so it leaves them be; the
  // signals stay blocked but while a read waits.
  sigset_t stops, old_mask, wait_mask;
  sigemptyset(&stops);
  struct sigaction act;
  std::memset(&act, 0, sizeof act);
  act.sa_handler = on_stop_signal;
  for (int sig : stop_signals) {
    sigaction(sig, &act, nullptr);
    sigaddset(&stops, sig);
  }
  sigaddset(&stops, SIGWINCH);
  sigprocmask(SIG_BLOCK, &stops, &old_mask);
  wait_mask = old_mask;
  sigdelset(&wait_mask, SIGWINCH);
  for (int sig : stop_signals) sigdelset(&wait_mask, sig);

  SCREEN* screen = newterm(term, stdout, stdin);
  if (!screen || !has_string("cup")) {  // unknown, or cannot place the cursor
    if (screen) {
      endwin();
      delscreen(screen);
    }
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    for (int sig : stop_signals) signal(sig, SIG_DFL);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    return nullptr;
  }
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  return std::make_unique<Terminal>(screen, modes, old_mask, wait_mask);
}

}  // namespace console
