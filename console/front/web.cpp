// The page's front end and its start-up. The page (web/page.js) draws the
// rows sent to it and queues the keys it is given; read_key waits for the
// next one with Asyncify, which suspends the program's C++ frames while
// the browser runs and resumes them when the key comes.
#include "console/front/web.h"

#include <emscripten.h>

#include <clocale>
#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "console/frame.h"
#include "console/keys.h"
#include "console/window.h"

namespace console {

namespace {

// The page's codes for the keys that scroll the view, above every Latin-1
// code so that no typed key is taken for one.
constexpr int first_scroll_code = 256;
constexpr int scroll_code(ScrollKey key) { return first_scroll_code + static_cast<int>(key); }

// The keys the page knows by name (its keydown names, "Control+" before a
// key held with Control alone; Wheel names for the wheel and a drag on a
// touch screen) and the code each gives. A key with a character of its own
// gives that character; any other is left to the browser.
struct Binding {
  const char* name;
  int code;
};
const Binding bindings[] = {
    {"Enter", keys::enter},
    {"Escape", keys::esc},
    {"Backspace", keys::backspace},
    {"Tab", '\t'},
    {"Control+c", keys::ctrl_c},
    {"Control+d", keys::ctrl_d},
    {"Control+z", keys::ctrl_z},
    {"Control+\\", keys::ctrl_backslash},
    {"ArrowUp", scroll_code(ScrollKey::line_up)},
    {"ArrowDown", scroll_code(ScrollKey::line_down)},
    {"PageUp", scroll_code(ScrollKey::page_up)},
    {"PageDown", scroll_code(ScrollKey::page_down)},
    {"Home", scroll_code(ScrollKey::home)},
    {"End", scroll_code(ScrollKey::end)},
    {"WheelUp", scroll_code(ScrollKey::line_up)},
    {"WheelDown", scroll_code(ScrollKey::line_down)},
};

// clang-format off
EM_JS(void, page_start, (int rows, int cols), { page.start(rows, cols); });
EM_JS(void, page_bind, (const char* name, int code), { page.bind(UTF8ToString(name), code); });
EM_JS(int, page_address_size, (), { return lengthBytesUTF8(location.href) + 1; });
EM_JS(void, page_address, (char* out, int size), { stringToUTF8(location.href, out, size); });
EM_JS(void, page_show, (const char* rows, int changed, int cursor_row, int cursor_col, int bell, const char* title), {
  page.show(UTF8ToString(rows), changed, cursor_row, cursor_col, bell, UTF8ToString(title));
});
EM_ASYNC_JS(int, page_key, (), { return await page.key(); });
EM_JS(void, page_end, (int status), { page.end(status); });
// clang-format on

class Page : public Frontend {
 public:
  int read_key(const Screen& screen) override {
    int offset = 0;
    for (;;) {
      show(screen, offset);
      int code = page_key();
      if (code < first_scroll_code) return code;
      offset = scrolled(screen, offset, static_cast<ScrollKey>(code - first_scroll_code), Screen::view_rows);
    }
  }

  void finish(const Screen& screen) override { show(screen, 0); }

 private:
  // Sends the page the window's rows that changed since the last time, in
  // one string, a line feed after each, in UTF-8 as the page reads text;
  // bit y of changed tells that row y is among them.
  void show(const Screen& screen, int offset) {
    static_assert(Screen::view_rows < 31, "a bit for each row");
    const Window w = window(screen, offset, Screen::view_rows, Screen::cols);
    const Frame now = frame(screen, w);
    const bool fresh = now.rows != drawn_.rows || now.cols != drawn_.cols;
    std::string rows;
    int changed_rows = 0;
    for (int y = 0; y < now.rows; ++y) {
      const Span s = fresh ? Span{0, now.cols} : changed(drawn_, now, y);
      if (s.first == s.end) continue;
      changed_rows |= 1 << y;
      rows += to_locale(shown_row(screen, w, y)) + '\n';
    }
    drawn_ = now;
    page_show(rows.c_str(), changed_rows, w.cursor_shown ? w.cursor_row : -1, w.cursor_col, screen.bells > bells_,
              screen.title.c_str());
    bells_ = screen.bells;
  }

  Frame drawn_;  // what the page shows
  long bells_ = 0;
};

std::string address() {
  std::string text(static_cast<std::size_t>(page_address_size()), '\0');
  page_address(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);
  return text;
}

}  // namespace

int run_in_page(const std::function<int()>& program) {
  std::setlocale(LC_CTYPE, "C.UTF-8");  // the page's text
  page_start(Screen::view_rows, Screen::cols);
  for (const Binding& b : bindings) page_bind(b.name, b.code);
  Page page;
  int status = run(page, address(), program);
  page_end(status);
  return status;
}

}  // namespace console
