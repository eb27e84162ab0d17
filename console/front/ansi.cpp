// The ANSI front end: each update the changed part of every row, placed
// with the cursor controls, in one write.
#include "console/front/ansi.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/charset.h"
#include "console/front/tty.h"
#include "console/window.h"

namespace console {

namespace {

// The cursor to row y, column x, counted from 0.
std::string place(int y, int x) { return "\033[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H'; }

// A size from the environment, or 0 when it is none.
int size_in_environment(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return 0;
  char* end;
  long n = std::strtol(v, &end, 10);
  return *end || end == v || n < 1 || n > 10000 ? 0 : static_cast<int>(n);
}

class Ansi : public TtyFrontend {
 public:
  Ansi() {
    raw_modes();
    takes_titles = true;
    on_fault_write("\033[?25h\r\n");
    resized();
  }

  ~Ansi() override { restore(nullptr); }

 private:
  void draw(const Screen& screen, int offset, bool ring) override {
    shown_ = window(screen, offset, rows_, cols_);
    Frame now = frame(screen, shown_);
    std::string out = "\033[?25l";
    bool fresh = now.rows != drawn_.rows || now.cols != drawn_.cols;
    if (fresh) out += "\033[H\033[2J";
    for (int y = 0; y < now.rows; ++y) {
      Span s = fresh ? Span{0, now.cols} : changed(drawn_, now, y);
      if (s.first == s.end) continue;
      out += place(y, s.first);
      out += to_locale({reinterpret_cast<const char*>(now.cells[y]) + s.first, static_cast<std::size_t>(s.end - s.first)});
    }
    drawn_ = now;
    if (shown_.cursor_shown) out += place(shown_.cursor_row, shown_.cursor_col) + "\033[?25h";
    if (ring) out += '\a';
    write_all(out);
  }

  void resized() override {
    winsize size{};
    rows_ = size_in_environment("LINES");
    cols_ = size_in_environment("COLUMNS");
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      cols_ = size.ws_col;
    }
    if (rows_ == 0) rows_ = Screen::view_rows;
    if (cols_ == 0) cols_ = Screen::cols;
    drawn_ = Frame{};
  }

  // The drawing stays: the prompt goes on the row below its last text,
  // the terminal scrolling up one when that is its last row.
  std::string last_words(const Screen& last) override {
    int used = -1;
    for (int y = 0; y < shown_.rows; ++y)
      if (!shown_row(last, shown_, y).empty()) used = y;
    if (used + 1 < rows_) return place(used + 1, 0) + "\033[?25h";
    return place(rows_ - 1, 0) + "\r\n\033[?25h";
  }

  int rows_ = 0, cols_ = 0;
  Window shown_{};
  Frame drawn_;
};

}  // namespace

std::unique_ptr<Frontend> open_ansi_terminal() { return std::make_unique<Ansi>(); }

}  // namespace console
