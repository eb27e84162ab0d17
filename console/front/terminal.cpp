// The terminal front end, and all of the program's terminal handling: the
// modes, the signals, the title, and the one restore every way out takes.
#include "console/front/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/charset.h"
#include "console/front/signals.h"
#include "console/keys.h"
#include "console/window.h"

namespace console {

namespace {

bool has_string(const char* cap) {
  char* s = tigetstr(cap);
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s;
}

class Terminal : public Frontend {
 public:
  // Takes the terminal; opened() tells whether it could be drawn on.
  // The signals are caught before the library starts, so it leaves them be.
  Terminal(const char* term, const termios& modes) : modes_(modes) {
    screen_ = newterm(term, stdout, stdin);
    if (!screen_ || !has_string("cup")) return;  // unknown, or cannot place the cursor
    set_term(screen_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    std::string t = term;
    takes_titles_ = tigetflag(const_cast<char*>("XT")) > 0 || has_string("tsl") || t.rfind("xterm", 0) == 0 ||
                    t.rfind("screen", 0) == 0 || t.rfind("tmux", 0) == 0 || t.rfind("rxvt", 0) == 0;
    alternate_screen_ = has_string("smcup");
    opened_ = true;
  }

  ~Terminal() override { restore(nullptr); }

  bool opened() const { return opened_; }

  int read_key(const Screen& screen) override {
    int offset = 0;
    draw(screen, offset);
    for (;;) {
      if (signals_.caught()) return key_closed;
      wint_t ch;
      int kind = wget_wch(stdscr, &ch);
      if (kind == ERR) {
        if (!signals_.wait(STDIN_FILENO)) return key_closed;
        continue;
      }
      if (kind == KEY_CODE_YES) {
        switch (ch) {
          case KEY_UP: offset = scrolled(screen, offset, ScrollKey::line_up); break;
          case KEY_DOWN: offset = scrolled(screen, offset, ScrollKey::line_down); break;
          case KEY_PPAGE: offset = scrolled(screen, offset, ScrollKey::page_up); break;
          case KEY_NPAGE: offset = scrolled(screen, offset, ScrollKey::page_down); break;
          case KEY_HOME: offset = scrolled(screen, offset, ScrollKey::home); break;
          case KEY_END: offset = scrolled(screen, offset, ScrollKey::end); break;
          case KEY_BACKSPACE: return keys::backspace;
          case KEY_ENTER: return keys::enter;
          case KEY_RESIZE: break;
          default: continue;  // keys without a character give nothing
        }
        draw(screen, offset);
        continue;
      }
      if (ch == '\n' || ch == '\r') return keys::enter;
      if (ch == keys::del) return keys::backspace;
      if (ch <= 255) return static_cast<int>(ch);
    }
  }

  void finish(const Screen& screen) override {
    draw(screen, 0);
    restore(&screen);
  }

 private:
  // Gives the terminal back as it was found: the library's screen ended, the
  // modes, the cursor, the signals, and the title, inactive. With the last
  // screen, writes the part of it that was shown where the alternate screen
  // took it away. Only the first call does anything.
  void restore(const Screen* last) {
    if (restored_) return;
    restored_ = true;
    if (screen_) {
      if (opened_) curs_set(1);
      endwin();
      delscreen(screen_);
    }
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
    if (last && opened_) write_all(alternate_screen_ ? last_view(*last) : below_last_view(*last));
    if (last) set_title(last->title);
    else if (!title_.empty()) set_title("(Inactive " + title_ + ")");
    signals_.release();
  }

  // The last row drawn that holds text, or -1.
  int last_shown_row(const Screen& screen) const {
    int last = -1;
    for (int y = 0; y < shown_.rows; ++y)
      if (!shown_row(screen, shown_, y).empty()) last = y;
    return last;
  }

  // The rows last drawn, for the normal screen the alternate one covered,
  // each ending in a line feed, so that the shell's prompt starts on a row
  // of its own below them (a first row that fills the terminal scrolls into
  // its history to make room).
  std::string last_view(const Screen& screen) const {
    std::string text;
    for (int y = 0; y <= last_shown_row(screen); ++y) text += to_locale(shown_row(screen, shown_, y)) + "\n";
    return text;
  }

  // Where the drawing stays on screen, the library leaves the cursor on the
  // terminal's last row: a line feed gives the prompt a row of its own when
  // that row holds text.
  std::string below_last_view(const Screen& screen) const {
    return last_shown_row(screen) + 1 >= terminal_rows_ ? "\n" : "";
  }

  void draw(const Screen& screen, int offset) {
    shown_ = window(screen, offset, LINES, COLS);
    terminal_rows_ = LINES;
    werase(stdscr);
    wchar_t line[Screen::cols + 1];
    for (int y = 0; y < shown_.rows; ++y) {
      for (int x = 0; x < shown_.cols; ++x) line[x] = shown(screen.cell(shown_.top + y, shown_.left + x));
      line[shown_.cols] = L'\0';
      mvwaddnwstr(stdscr, y, 0, line, shown_.cols);
    }
    curs_set(shown_.cursor_shown ? 1 : 0);
    if (shown_.cursor_shown) wmove(stdscr, shown_.cursor_row, shown_.cursor_col);
    if (screen.bells > bells_) beep();
    bells_ = screen.bells;
    wrefresh(stdscr);
    if (screen.title != title_) set_title(screen.title);
  }

  // A Latin-1 cell as the locale can show it.
  static wchar_t shown(unsigned char c) {
    if (c < 128) return c;
    if (is_c1_control(c)) return L'?';  // a control would take cells of its own
    if (ascii_locale()) return static_cast<unsigned char>(base_letter(c));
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

  StopSignals signals_;  // first, so that they are caught before the library starts
  SCREEN* screen_ = nullptr;
  termios modes_;
  bool opened_ = false, restored_ = false;
  bool takes_titles_ = false, alternate_screen_ = false;
  long bells_ = 0;
  Window shown_{};  // what the last draw showed
  int terminal_rows_ = 0;
  std::string title_;
};

}  // namespace

std::unique_ptr<Frontend> open_terminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  const char* term = std::getenv("TERM");
  if (!term || !*term) return nullptr;
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return nullptr;
  auto terminal = std::make_unique<Terminal>(term, modes);
  if (!terminal->opened()) return nullptr;  // given back as it was found
  return terminal;
}

}  // namespace console
