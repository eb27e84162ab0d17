// What a screen reader is told.
#include "console/told.h"

#include <algorithm>
#include <cstring>

namespace console {

namespace {

// A row as said: without its blanks at both ends and in runs, nor the run
// of dots that leads a menu's item to it.
std::string spoken_row(const unsigned char* cells, int n) {
  const int end = used_length(cells, n);
  int i = 0;
  while (i < end && cells[i] == ' ') ++i;
  if (i + 1 < end && cells[i] == '.' && cells[i + 1] == '.')
    while (i < end && (cells[i] == '.' || cells[i] == ' ')) ++i;
  std::string out;
  for (; i < end; ++i)
    if (cells[i] != ' ' || (!out.empty() && out.back() != ' ')) out += static_cast<char>(cells[i]);
  return out;
}

// A menu's item, its key and a dash before its name ("1 - Multiplicação",
// "4- Subtração", "6 -Logaritmo"), said as the key and the name.
bool as_item(std::string& part) {
  std::size_t key = 0;
  while (key < part.size() && part[key] >= '0' && part[key] <= '9') ++key;
  std::size_t name = key;
  if (name < part.size() && part[name] == ' ') ++name;
  if (key == 0 || name == part.size() || part[name] != '-') return false;
  ++name;
  if (name < part.size() && part[name] == ' ') ++name;
  if (name == part.size()) return false;
  part = part.substr(0, key) + ' ' + part.substr(name);
  return true;
}

bool same(const Frame& a, const Frame& b) {
  if (a.rows != b.rows || a.cols != b.cols) return false;
  for (int y = 0; y < a.rows; ++y)
    if (std::memcmp(a.cells[y], b.cells[y], static_cast<std::size_t>(a.cols)) != 0) return false;
  return true;
}

// "linhas 1 a 25 de 40": the first and last of a window's rows or columns,
// and how many there are to see.
std::string span(const char* what, int first, int last, int of) {
  return std::string(what) + ' ' + std::to_string(first) + " a " + std::to_string(last) + " de " + std::to_string(of) +
         '\n';
}

}  // namespace

std::string spoken_screen(const Frame& view) {
  std::string text;
  bool after_item = false;
  for (int y = 0; y < view.rows; ++y) {
    std::string part = spoken_row(view.cells[y], view.cols);
    if (part.empty()) continue;
    const bool item = as_item(part);
    if (!text.empty()) {
      const bool stop = std::strchr(".:!?", text.back()) != nullptr;
      text += item && after_item ? ", " : item ? (text.back() == ':' ? " " : ": ") : stop ? " " : ". ";
    }
    text += part;
    after_item = item;
  }
  return text;
}

std::string tell(Told& told, const Picture& picture, int echoed) {
  const Screen& screen = *picture.screen;
  const Frame view = frame(screen, window(screen, {}, Screen::view_rows, Screen::cols));
  std::string text;
  if (told.cleared) {
    text = spoken_screen(view);
    if (!text.empty()) text += '\n';
  } else {
    text = added_text(told.view, view, screen.view_position() - told.position);
    if (echoed >= 0 && text == std::string(1, static_cast<char>(echoed)) + '\n') text.clear();
  }
  // the rows or columns a scroll key brought in, and those the window comes back to
  const Window& w = picture.window;
  const Window unmoved = window(screen, {}, w.rows, w.cols);
  const bool moved = w.top != unmoved.top || w.left != unmoved.left;
  if ((moved || told.moved) && w.rows == told.window.rows && w.cols == told.window.cols) {
    if (w.top != told.window.top)
      text += span("linhas", w.top + 1, w.top + w.rows, std::max(unmoved.top + unmoved.rows, screen.last_used_row()));
    if (w.left != told.window.left) text += span("colunas", w.left + 1, w.left + w.cols, Screen::cols);
  }
  if (picture.ring && text.empty() && same(view, told.view)) text = "bipe\n";
  told.view = view;
  told.position = screen.view_position();
  told.cleared = false;
  told.window = w;
  told.moved = moved;
  return text;
}

}  // namespace console
