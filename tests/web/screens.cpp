// What the in-memory console shows after a script of keys, for the page's
// tests to hold the page to. Reads the keys (Latin-1 bytes) from standard
// input; each argument is a key that moves the view, pressed afterwards
// (line_up, line_down, page_up, page_down, home, end, left, right), or,
// first, --window=ROWSxCOLS, the window the page shows (25x80 unless told).
// Prints one JSON object: whether the program ended by itself and its
// status, the bells rung, the cursor and the window's rows, in UTF-8 as the
// page shows them.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/front/memory.h"
#include "console/window.h"
#include "menus/menus.h"

namespace {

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
  using console::Event;
  using console::ScrollKey;
  console::use_character_set("UTF-8");
  static const std::map<std::string, ScrollKey> names = {
      {"line_up", ScrollKey::line_up},     {"line_down", ScrollKey::line_down}, {"page_up", ScrollKey::page_up},
      {"page_down", ScrollKey::page_down}, {"home", ScrollKey::home},           {"end", ScrollKey::end},
      {"left", ScrollKey::left},           {"right", ScrollKey::right}};
  Event size{Event::resize};
  size.rows = console::Screen::view_rows;
  size.cols = console::Screen::cols;
  int first = 1;
  if (argc > 1 && std::sscanf(argv[1], "--window=%dx%d", &size.rows, &size.cols) == 2) ++first;
  std::vector<Event> events = {size};
  for (char c : std::string(std::istreambuf_iterator<char>(std::cin), {}))
    events.push_back({Event::key, static_cast<unsigned char>(c)});
  for (int i = first; i < argc; ++i) {
    auto key = names.find(argv[i]);
    if (key == names.end()) {
      std::fprintf(stderr, "no key that moves the view named %s\n", argv[i]);
      return 2;
    }
    Event e{Event::scroll};
    e.scroll_key = key->second;
    events.push_back(e);
  }

  console::Memory front(std::move(events));
  int status = console::run(front, "calculadora", menus::main);
  // what the window showed last, before the end
  const console::Screen& s = front.ran_out() ? front.waits.back() : front.last;
  const console::Window w = front.ran_out() ? front.pictures.back().window
                                            : console::window(s, {}, size.rows, size.cols);
  std::string out = "{\"ended\": " + std::string(front.ran_out() ? "false" : "true");
  out += ", \"status\": " + std::to_string(status) + ", \"bells\": " + std::to_string(s.bells);
  out += ", \"cursor\": ";
  out += w.cursor_shown ? "[" + std::to_string(w.cursor_row) + ", " + std::to_string(w.cursor_col) + "]" : "null";
  out += ", \"rows\": [";
  for (int y = 0; y < w.rows; ++y) out += (y ? ", " : "") + json(console::to_locale(console::shown_row(s, w, y)));
  std::printf("%s]}\n", out.c_str());
  return 0;
}
