// The screen model's output rules.
#include "console/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "console/eight.h"
#include "text/latin1.h"

namespace console {

// Keeps the cells in a ring of rows addressed through origin_, starting all blank. Text comes in
// through write, which passes runs of plain characters to store and leaves controls to put; both
// end rows through new_line, which turns the ring when the buffer is full, and follow_cursor then
// keeps the cursor's row on view. Cell changes ask mutable_row for their row, so a mark can save
// it first. reach_ and written_ are upper bounds that let the reading side skip blank cells and
// rows.
Screen::Screen() {
  for (auto& r : cells_) r.fill(' ');
}

namespace {

// How many of the n bytes at s take a cell each, before the first control.
std::size_t cells_before_control(const unsigned char* s, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (std::uint64_t c = eight::controls(eight::load(s + i))) return i + eight::before_first(c);
  while (i < n && s[i] >= 32 && s[i] != 127) ++i;
  return i;
}

}  // namespace

void Screen::write(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // the run of characters that take a cell, up to the row's end, stored at once
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data()) + i;
    const std::size_t limit = std::min(text.size() - i, static_cast<std::size_t>(cols - col_));
    const std::size_t n = cells_before_control(s, limit);
    // col_ stays below cols between calls, so limit is at least 1 and zero here means a control
    // character, which put consumes.
    if (n == 0) {
      put(static_cast<unsigned char>(text[i++]));
      continue;
    }
    store(s, n);
    i += n;
  }
}

// The caller guarantees n <= cols - col_. The wrap comes at once: after 80 characters the cursor
// is already on the next row, so a "\n" then leaves an empty row.
void Screen::store(const unsigned char* s, std::size_t n) {
  std::memcpy(&mutable_row(row_)[at(col_)], s, n);
  written_ = std::max(written_, row_);
  col_ += static_cast<int>(n);
  // Taken before new_line, which changes what row_ and slot refer to.
  unsigned char& reach = reach_[slot(row_)];
  reach = std::max(reach, static_cast<unsigned char>(col_));
  if (col_ == cols) {
    col_ = 0;
    new_line();
  }
}

void Screen::put(unsigned char c) {
  switch (c) {
    case '\n':
      col_ = 0;
      new_line();
      return;
    case '\r':
      col_ = 0;
      return;
    case '\a':
      ++bells;
      return;
    case '\t': {
      Row& cells = mutable_row(row_);
      // From col_ 5 the stop is 8, from 8 it is 16, and from 72 on it is 80, which wraps. Only
      // blanks are stored, so reach_ and written_ need no raising.
      int stop = (col_ / 8 + 1) * 8;
      for (; col_ < stop && col_ < cols; ++col_) cells[at(col_)] = ' ';
      if (col_ == cols) {
        col_ = 0;
        new_line();
      }
      return;
    }
    default:
      if (c < 32 || c == 127) return;  // no other control has a cell
      store(&c, 1);
  }
}

void Screen::new_line() {
  if (row_ + 1 < buffer_rows) {
    ++row_;
  } else {  // the buffer is full: the oldest row goes
    // The origin moves first, so that the last row falls on the freed slot: from origin_ 0 to 1,
    // slot(399) is 400 % 400 = 0, the old first row.
    origin_ = (origin_ + 1) % buffer_rows;
    ++dropped_;
    mutable_row(buffer_rows - 1).fill(' ');
    // Reset only after mutable_row, which under a mark saves the old reach with the cells.
    reach_[slot(buffer_rows - 1)] = 0;
    written_ = std::max(written_ - 1, -1);  // the rows moved up one
  }
  follow_cursor();
}

void Screen::follow_cursor() {
  if (row_ < top_) top_ = row_;
  if (row_ >= top_ + view_rows) top_ = row_ - view_rows + 1;
}

void Screen::gotoxy(int column, int row) {
  col_ = std::clamp(column - 1, 0, cols - 1);
  // A row past the view scrolls it: with top_ 0, row 30 gives row_ 29 and top_ 5.
  row_ = std::clamp(top_ + row - 1, 0, buffer_rows - 1);
  follow_cursor();
}

void Screen::clear() {
  // Runs before origin_ is reset, since rows are found through it; those past written_ are blank
  // already.
  for (int r = 0; r <= written_; ++r) mutable_row(r).fill(' ');
  reach_.fill(0);
  origin_ = col_ = row_ = top_ = 0;
  written_ = -1;
  dropped_ = 0;
}

// At column 0 it steps back to column 80 of the row above, undoing a wrap; at the buffer's start
// it does nothing.
void Screen::erase_back() {
  if (col_ > 0) {
    --col_;
  } else if (row_ > 0) {
    --row_;
    col_ = cols - 1;
    follow_cursor();
  } else {
    return;
  }
  mutable_row(row_)[at(col_)] = ' ';
}

void Screen::mark() {
  unmark();
  marked_ = true;
  mark_origin_ = origin_;
  mark_col_ = col_;
  mark_row_ = row_;
  mark_top_ = top_;
  mark_written_ = written_;
  mark_dropped_ = dropped_;
}

// Saved by slot, not row number, so the copy stays valid when the ring turns.
void Screen::keep_row(std::size_t slot) {
  kept_[slot] = true;
  kept_rows_.push_back({slot, cells_[slot], reach_[slot]});
}

void Screen::back_to_mark() {
  for (const Kept& k : kept_rows_) {
    cells_[k.slot] = k.cells;
    reach_[k.slot] = k.reach;
  }
  kept_rows_.clear();
  // With the flags cleared and marked_ still set, later changes are saved afresh for another
  // return.
  kept_.reset();
  origin_ = mark_origin_;
  col_ = mark_col_;
  row_ = mark_row_;
  top_ = mark_top_;
  written_ = mark_written_;
  dropped_ = mark_dropped_;
}

void Screen::unmark() {
  marked_ = false;
  kept_rows_.clear();
  kept_.reset();
}

int used_length(const unsigned char* cells, int n) {
  // a row's blank end, eight cells at a time
  while (n >= 8 && std::memcmp(cells + n - 8, "        ", 8) == 0) n -= 8;
  while (n > 0 && cells[n - 1] == ' ') --n;
  return n;
}

int Screen::row_length(int r) const {
  const std::size_t s = slot(r - 1);
  return used_length(cells_[s].data(), reach_[s]);
}

std::string Screen::buffer_row(int r) const {
  if (r < 1 || r > buffer_rows) return {};
  const Row& cells = cells_[slot(r - 1)];
  return std::string(cells.begin(), cells.begin() + row_length(r));
}

std::string Screen::row_text(int view_row) const { return buffer_row(top() + view_row - 1); }

int Screen::last_used_row() const {
  // written_ may name a row blanked since by erase_back, hence the search upwards.
  for (int r = written_; r >= 0; --r)
    if (row_length(r + 1) > 0) return r + 1;
  return 0;
}

bool Screen::operator==(const Screen& o) const {
  if (col_ != o.col_ || row_ != o.row_ || top_ != o.top_ || bells != o.bells || title != o.title)
    return false;
  for (int r = 0; r < buffer_rows; ++r)
    if (cells_[slot(r)] != o.cells_[o.slot(r)]) return false;
  return true;
}

std::ostream& operator<<(std::ostream& out, const Screen& s) {
  out << "cursor (" << s.cursor_column() << ", " << s.cursor_row() << "), top row " << s.top()
      << ", bells " << s.bells << ", title \"" << s.title << "\"\n";
  for (int r = 1; r <= Screen::view_rows; ++r) {
    out << (r < 10 ? " " : "") << r << '|';
    for (char c : s.row_text(r)) {  // in UTF-8, so reports read as the screen does
      char utf8[2];
      out.write(utf8, static_cast<std::streamsize>(text::to_utf8(static_cast<unsigned char>(c), utf8)));
    }
    out << '\n';
  }
  return out;
}

}  // namespace console
