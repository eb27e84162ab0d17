// The window's part of the view, and the scroll-back.
#include "console/window.h"

#include <algorithm>

namespace console {

namespace {

// The buffer row on top of a window of height rows where the program left
// it: a smaller window than the view keeps the cursor's row in it.
int unmoved_top(const Screen& screen, int height) {
  return screen.top() + std::clamp(screen.cursor_buffer_row() - screen.top() - height + 1, 0,
                                   Screen::view_rows - height);
}

// The first column of a window of width cols where the program left it:
// a narrower window than the screen keeps the cursor's column in it.
int unmoved_left(const Screen& screen, int width) {
  return std::clamp(screen.cursor_column() - width, 0, Screen::cols - width);
}

}  // namespace

Moved moved(const Screen& screen, Moved from, ScrollKey key, int rows, int cols) {
  const int height = std::clamp(rows, 1, Screen::view_rows), width = std::clamp(cols, 1, Screen::cols);
  const int unmoved = unmoved_top(screen, height), left = unmoved_left(screen, width);
  int top = unmoved + from.rows, first = left + from.cols;
  switch (key) {
    case ScrollKey::line_up: top -= 1; break;
    case ScrollKey::line_down: top += 1; break;
    case ScrollKey::page_up: top -= height; break;
    case ScrollKey::page_down: top += height; break;
    case ScrollKey::home: top = 1; break;
    case ScrollKey::end: return {};
    case ScrollKey::left: first -= std::max(1, width / 2); break;
    case ScrollKey::right: first += std::max(1, width / 2); break;
  }
  const int lowest = std::max(unmoved, screen.last_used_row() - height + 1);
  return {std::clamp(top, 1, lowest) - unmoved, std::clamp(first, 0, Screen::cols - width) - left};
}

Window window(const Screen& screen, Moved moved, int rows, int cols) {
  const int height = std::clamp(rows, 0, Screen::view_rows), width = std::clamp(cols, 0, Screen::cols);
  const int cursor_col = screen.cursor_column() - 1;
  Window w;
  w.top = unmoved_top(screen, height) - 1 + moved.rows;
  w.left = std::clamp(unmoved_left(screen, width) + moved.cols, 0, Screen::cols - width);
  w.rows = height;
  w.cols = width;
  w.cursor_row = screen.cursor_buffer_row() - 1 - w.top;
  w.cursor_col = cursor_col - w.left;
  w.cursor_shown = moved.rows == 0 && w.cursor_row >= 0 && w.cursor_row < height && w.cursor_col >= 0 &&
                   w.cursor_col < width;
  return w;
}

std::string shown_row(const Screen& screen, const Window& window, int y) {
  const int r = window.top + 1 + y;
  if (r < 1 || r > Screen::buffer_rows) return {};
  const unsigned char* cells = screen.row_cells(r) + window.left;
  return std::string(reinterpret_cast<const char*>(cells), static_cast<std::size_t>(used_length(cells, window.cols)));
}

int last_shown_row(const Screen& screen, const Window& window) {
  int last = -1;
  for (int y = 0; y < window.rows; ++y)
    if (!shown_row(screen, window, y).empty()) last = y;
  return last;
}

}  // namespace console
