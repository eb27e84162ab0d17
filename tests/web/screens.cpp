// What the in-memory console shows after a script of keys, for the page's
// tests to hold the page to. Reads the keys (Latin-1 bytes) from standard
// input; each argument is a scroll key pressed afterwards (line_up,
// line_down, page_up, page_down, home, end), or, first, --window=ROWSxCOLS,
// the window the page shows (25x80 unless told). Prints one JSON object: whether the
// program ended by itself and its status, the bells rung, the cursor and
// the window's rows, in UTF-8 as the page shows them.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "console/front/memory.h"
#include "console/window.h"
#include "menus/menus.h"

namespace {

// Counts the waits, so that keys running out can be told from an end.
class Counting : public console::Memory {
 public:
  using Memory::Memory;
  int read_key(const console::Screen& screen) override {
    ++waits_;
    return Memory::read_key(screen);
  }
  bool ran_out() const { return waits_ > keys_read(); }

 private:
  std::size_t waits_ = 0;
};

std::string json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::string keys(std::istreambuf_iterator<char>(std::cin), {});
  Counting front(keys, false);
  int status = console::run(front, "calculadora", menus::main);
  const console::Screen& s = front.last;

  static const std::map<std::string, console::ScrollKey> names = {
      {"line_up", console::ScrollKey::line_up},
      {"line_down", console::ScrollKey::line_down},
      {"page_up", console::ScrollKey::page_up},
      {"page_down", console::ScrollKey::page_down},
      {"home", console::ScrollKey::home},
      {"end", console::ScrollKey::end}};
  int offset = 0, rows = console::Screen::view_rows, cols = console::Screen::cols;
  int first = 1;
  if (argc > 1 && std::sscanf(argv[1], "--window=%dx%d", &rows, &cols) == 2) ++first;
  for (int i = first; i < argc; ++i) {
    auto key = names.find(argv[i]);
    if (key == names.end()) {
      std::fprintf(stderr, "no scroll key %s\n", argv[i]);
      return 2;
    }
    offset = console::scrolled(s, offset, key->second, rows);
  }

  const console::Window w = console::window(s, offset, rows, cols);
  std::string out = "{\"ended\": " + std::string(front.ran_out() ? "false" : "true");
  out += ", \"status\": " + std::to_string(status) + ", \"bells\": " + std::to_string(s.bells);
  out += ", \"cursor\": ";
  out += w.cursor_shown ? "[" + std::to_string(w.cursor_row) + ", " + std::to_string(w.cursor_col) + "]" : "null";
  out += ", \"rows\": [";
  for (int y = 0; y < w.rows; ++y) out += (y ? ", " : "") + json(console::to_locale(console::shown_row(s, w, y)));
  std::printf("%s]}\n", out.c_str());
  return 0;
}
