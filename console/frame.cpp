// Frames, and how two of them differ.
#include "console/frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/eight.h"

namespace console {

// Screen rows count from 1 here, while the window's top and left and the frame's own rows count
// from 0, hence the 1 added.
Frame frame(const Screen& screen, const Window& window) {
  Frame f;
  f.rows = window.rows;
  f.cols = window.cols;
  for (int y = 0; y < f.rows; ++y)
    std::memcpy(f.cells[y], screen.row_cells(window.top + 1 + y) + window.left, static_cast<std::size_t>(f.cols));
  return f;
}

// The half-open span of cells that differ in row y, empty when first equals end. Both frames must
// have the same size, as only now's width is used.
Span changed(const Frame& drawn, const Frame& now, int y) {
  const unsigned char* a = drawn.cells[y];
  const unsigned char* b = now.cells[y];
  std::size_t first = 0, end = static_cast<std::size_t>(now.cols);
  if (std::memcmp(a, b, end) == 0) return {now.cols, now.cols};  // most rows
  // a word of eight cells at a time from each end
  for (; first + 8 <= end; first += 8)
    if (const std::uint64_t x = eight::load(a + first) ^ eight::load(b + first)) {
      first += eight::before_first(x);
      break;
    }
  while (first < end && a[first] == b[first]) ++first;
  // Cell first is known to differ, so stopping at first + 8 keeps the span from closing on itself.
  for (; end >= first + 8; end -= 8)
    if (const std::uint64_t x = eight::load(a + end - 8) ^ eight::load(b + end - 8)) {
      // If the last differing byte of the word is 5, bytes 6 and 7 are equal and end drops by 2.
      end -= 7 - eight::last(x);
      break;
    }
  while (end > first && a[end - 1] == b[end - 1]) --end;
  return {static_cast<int>(first), static_cast<int>(end)};
}

namespace {

bool same_row(const Frame& a, int ya, const Frame& b, int yb) {
  return std::memcmp(a.cells[ya], b.cells[yb], static_cast<std::size_t>(a.cols)) == 0;
}

}  // namespace

// Only the smallest k that brings an old row to the top is weighed. With 25 rows and k = 1, 24
// rows are compared and at least 13 must match.
int scrolled_up(const Frame& drawn, const Frame& now) {
  if (drawn.rows != now.rows || drawn.cols != now.cols || now.rows < 2 || same_row(drawn, 0, now, 0)) return 0;
  for (int k = 1; k < now.rows; ++k) {
    if (!same_row(drawn, k, now, 0)) continue;
    int moved = 0;
    for (int y = 0; y + k < now.rows; ++y) moved += same_row(drawn, y + k, now, y);
    // most of what stays on the terminal moved, or drawing it again is cheaper
    return 2 * moved > now.rows - k ? k : 0;
  }
  return 0;
}

// A positive k moves the rows up, a negative one down; uncovered rows become blank.
Frame shifted(const Frame& drawn, int k) {
  Frame f = drawn;
  for (int y = 0; y < f.rows; ++y) {
    if (y + k >= 0 && y + k < f.rows) std::memcpy(f.cells[y], drawn.cells[y + k], static_cast<std::size_t>(f.cols));
    else std::memset(f.cells[y], ' ', static_cast<std::size_t>(f.cols));
  }
  return f;
}

int used_columns(const Frame& f, int y) { return used_length(f.cells[y], f.cols); }

namespace {

// The cells [first, end) of a row without the blanks at both ends.
std::string trimmed(const unsigned char* cells, int first, int end) {
  // The caller's nonzero first follows an unchanged nonblank cell, so end cannot fall below it and
  // make the length negative.
  end = used_length(cells, end);
  while (first < end && cells[first] == ' ') ++first;
  return std::string(reinterpret_cast<const char*>(cells) + first, static_cast<std::size_t>(end - first));
}

}  // namespace

std::string added_text(const Frame& drawn, const Frame& now, long scrolled) {
  const bool same_size = drawn.rows == now.rows && drawn.cols == now.cols;
  // The clamp keeps the cast and y + k in range; at either limit every old row is blank.
  const int k = same_size ? static_cast<int>(std::clamp<long>(scrolled, -now.rows, now.rows)) : 0;
  const Frame before = k ? shifted(drawn, k) : drawn;
  std::string text;
  for (int y = 0; y < now.rows; ++y) {
    int from = 0;
    if (same_size) {
      const Span s = changed(before, now, y);
      if (s.first == s.end) continue;
      // the row only grew: its new part
      const int used = used_columns(before, y);
      // "Nome:" becoming "Nome: Ana" first differs at 6, past the 5 columns used, so only "Ana" is
      // added. A change inside the old text gives the whole row.
      if (s.first >= used) from = used;
    }
    std::string part = trimmed(now.cells[y], from, now.cols);
    if (!part.empty()) text += part + '\n';
  }
  return text;
}

}  // namespace console
