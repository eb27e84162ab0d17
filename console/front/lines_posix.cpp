// The dumb terminal's front end: each time the program starts waiting on a
// screen that changed, the screen as lines, and then the row the cursor is
// on, up to the cursor, where typing goes on; the keys of a line being
// typed are echoed as they come.
#include "console/front/lines_posix.h"

#include <string>

#include "console/charset.h"
#include "console/frame.h"
#include "console/front/tty_posix.h"
#include "console/window.h"

namespace console {

namespace {

class Lines : public TtyFrontend {
 public:
 private:
  void draw(const Picture& picture) override {
    const Window& w = picture.window;
    const Frame& now = picture.frame;
    std::string out;
    if (!echoed(now, w, out)) {
      out = "\r\n";
      const int used = last_shown_row(*picture.screen, w);
      for (int y = 0; y <= used; ++y) out += to_locale(shown_row(*picture.screen, w, y)) + "\r\n";
      out += to_locale({reinterpret_cast<const char*>(now.cells[w.cursor_row]), static_cast<std::size_t>(w.cursor_col)});
    }
    drawn_ = now;
    cursor_row_ = w.cursor_row;
    cursor_col_ = w.cursor_col;
    if (picture.ring) out += '\a';
    send(out);
  }

  // Whether the screen changed only by keys typed, or taken back, on the
  // cursor's row; then out is their echo.
  bool echoed(const Frame& now, const Window& w, std::string& out) const {
    if (drawn_.rows != now.rows || w.cursor_row != cursor_row_) return false;
    for (int y = 0; y < now.rows; ++y) {
      Span s = changed(drawn_, now, y);
      if (s.first == s.end) continue;
      if (y != cursor_row_) return false;
      if (w.cursor_col > cursor_col_ && s.first >= cursor_col_ && s.end <= w.cursor_col) continue;
      if (w.cursor_col < cursor_col_ && s.first >= w.cursor_col && s.end <= cursor_col_) continue;
      return false;
    }
    const unsigned char* row = now.cells[cursor_row_];
    if (w.cursor_col > cursor_col_)
      out = to_locale({reinterpret_cast<const char*>(row) + cursor_col_, static_cast<std::size_t>(w.cursor_col - cursor_col_)});
    for (int x = w.cursor_col; x < cursor_col_; ++x) out += "\b \b";
    return true;
  }

  // what the shell wrote while the program stopped stands below the screen:
  // the screen is written again, whole
  void taken_again() override { drawn_ = Frame{}; }

  std::string last_words(const Picture&) override { return "\r\n"; }

  Frame drawn_;
  int cursor_row_ = -1, cursor_col_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> open_dumb_terminal() { return std::make_unique<Lines>(); }

}  // namespace console
