// The page's front end and its start-up. The page (web/page.js) draws the
// rows sent to it and queues the keys it is given; next() waits for the
// next one with Asyncify, which suspends the program's C++ frames while
// the browser runs and resumes them when the key comes. The page's size is
// measured by the page and decided here (web_fit.h), and the console told
// of it as of a terminal's.
#include "console/front/web.h"

#include <emscripten.h>

#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "console/frame.h"
#include "console/front/web_fit.h"
#include "console/keys.h"
#include "console/told.h"
#include "console/window.h"

namespace console {

namespace {

// The page's codes for the keys that scroll the view, above every Latin-1
// code so that no typed key is taken for one.
constexpr int first_scroll_code = 256;
constexpr int scroll_code(ScrollKey key) { return first_scroll_code + static_cast<int>(key); }
// The page's room changed (a resize, a zoom, a touch keyboard shown or
// hidden, the font loaded): it is measured again, and the screen redrawn.
constexpr int resize_code = first_scroll_code + 64;
// A typed key that a screen reader says itself as it is typed (at a
// keyboard, or a touch keyboard's, in the page's text field) comes as its
// code plus this, so that its echo is not told again.
constexpr int echoed_code = 2 * first_scroll_code;

// The keys the page knows by name (its keydown names, "Control+" before a
// key held with Control alone, which its key bar gives too; Wheel names for
// the wheel and a drag on a touch screen; Resize for its room; Echoed for
// what a key the reader echoes adds to its code) and the code each gives.
// A key with a character of its own gives that character; any other is
// left to the browser.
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
    {"ArrowLeft", scroll_code(ScrollKey::left)},
    {"ArrowRight", scroll_code(ScrollKey::right)},
    {"PageUp", scroll_code(ScrollKey::page_up)},
    {"PageDown", scroll_code(ScrollKey::page_down)},
    {"Home", scroll_code(ScrollKey::home)},
    {"End", scroll_code(ScrollKey::end)},
    {"WheelUp", scroll_code(ScrollKey::line_up)},
    {"WheelDown", scroll_code(ScrollKey::line_down)},
    {"Resize", resize_code},
    {"Echoed", echoed_code},
};

// clang-format off
EM_JS(void, page_start, (), { page.start(); });
// The page's measures into out, widths before heights: the window's size,
// the part on view's, the frame's around the cells, the zoom since the page
// was loaded, and a cell's size at a font of 1 pixel.
EM_JS(void, page_measure, (double* out), { HEAPF64.set(page.measure(), out >> 3); });
EM_JS(void, page_layout, (double font, int rows, int cols), { page.layout(font, rows, cols); });
EM_JS(void, page_bind, (const char* name, int code), { page.bind(UTF8ToString(name), code); });
EM_JS(int, page_address_size, (), { return lengthBytesUTF8(location.href) + 1; });
EM_JS(void, page_address, (char* out, int size), { stringToUTF8(location.href, out, size); });
EM_JS(void, page_show, (const char* rows, int changed, int left, int cursor_row, int cursor_col, int bell,
                       const char* title, const char* told), {
  page.show(UTF8ToString(rows), changed, left, cursor_row, cursor_col, bell, UTF8ToString(title), UTF8ToString(told));
});
EM_ASYNC_JS(int, page_key, (), { return await page.key(); });
EM_JS(void, page_end, (int status), { page.end(status); });
// clang-format on

class Page : public Frontend {
 public:
  // The page is shown before every key it is asked for: its keys wait in
  // its own queue.
  Event next(bool wait) override {
    if (!fitted_) {
      fitted_ = true;
      fit();
      Event e{Event::resize};
      e.rows = fit_.rows;
      e.cols = fit_.cols;
      return e;
    }
    if (!wait) return {};
    if (ended_) return {Event::closed};  // the page takes no key after the end
    int code = page_key();
    if (code == resize_code) {
      fitted_ = false;
      return next(false);
    }
    echoed_ = code >= echoed_code ? code - echoed_code : -1;
    if (echoed_ >= 0) return {Event::key, echoed_};
    if (code < first_scroll_code) return {Event::key, code};
    Event e{Event::scroll};
    e.scroll_key = static_cast<ScrollKey>(code - first_scroll_code);
    return e;
  }

  void present(const Picture& picture) override { show(picture); }
  void clearing(const Screen&) override { told_.cleared = true; }

  // The last screen, and then the end's line under it, which takes room:
  // the console is told the room left, and shows the screen once more.
  void finish(const Picture& last, int status) override {
    show(last);
    page_end(status);
    fitted_ = false;
    ended_ = true;
  }
  bool lingers() const override { return ended_; }

 private:
  // The page's font and window for the room it has now.
  void fit() {
    double m[9];
    page_measure(m);
    const PageFit f = page_fit({m[0], m[1]}, {m[2], m[3]}, {m[4], m[5]}, m[6], m[7], m[8]);
    if (f != fit_) page_layout(f.font, f.rows, f.cols);
    fit_ = f;
  }

  // Sends the page the window's rows that changed since the last time, in
  // one string, a line feed after each, in UTF-8 as the page reads text;
  // bit y of changed tells that row y is among them. Each row goes whole,
  // all 80 columns, which a screen reader reads, and the page shows those
  // from left on. With them goes what a screen reader is told, which it
  // hears whatever part of the screen the window shows.
  void show(const Picture& picture) {
    static_assert(Screen::view_rows < 31, "a bit for each row");
    const Screen& screen = *picture.screen;
    const Window& w = picture.window;
    const Window whole{w.top, 0, w.rows, Screen::cols, false, 0, 0};
    const Frame now = frame(screen, whole);
    const bool fresh = now.rows != drawn_.rows;
    std::string rows;
    int changed_rows = 0;
    for (int y = 0; y < now.rows; ++y) {
      const Span s = fresh ? Span{0, now.cols} : changed(drawn_, now, y);
      if (s.first == s.end) continue;
      changed_rows |= 1 << y;
      rows += to_locale(shown_row(screen, whole, y)) + '\n';
    }
    const std::string told = to_locale(tell(told_, picture, echoed_));
    echoed_ = -1;
    drawn_ = now;
    if (picture.title) title_ = *picture.title;
    page_show(rows.c_str(), changed_rows, w.left, w.cursor_shown ? w.cursor_row : -1, w.cursor_col, picture.ring,
              title_.c_str(), told.c_str());
  }

  PageFit fit_{0, 0, 0};
  bool fitted_ = false;  // the console was told the window's size for the room the page has
  bool ended_ = false;
  Frame drawn_;  // the rows the page holds
  Told told_;    // what a screen reader was told
  int echoed_ = -1;  // the key last read, when the reader echoed it
  std::string title_;
};

std::string address() {
  std::string text(static_cast<std::size_t>(page_address_size()), '\0');
  page_address(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);
  return text;
}

}  // namespace

int run_in_page(const std::function<int()>& program) {
  use_character_set("UTF-8");  // the page's text
  page_start();
  for (const Binding& b : bindings) page_bind(b.name, b.code);
  Page page;
  return run(page, address(), program);
}

}  // namespace console
