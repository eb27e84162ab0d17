// The console's framebuffer: an 80 by 400 buffer of Latin-1 cells, a 25-row
// view over it, the cursor, a bell counter and a title. A plain value with no
// I/O: the front ends show it, the console operations change it. Its
// positions count from 1, as the console's operations do: columns 1 to 80,
// rows of the view 1 to 25, rows of the buffer 1 to 400 (the oldest kept
// first).
#pragma once

#include <array>
#include <bitset>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace console {

struct Screen {
  static constexpr int cols = 80;
  static constexpr int buffer_rows = 400;
  static constexpr int view_rows = 25;

  Screen();

  // Output with the console's rules: "\n", tab stops every 8 columns, "\a",
  // the wrap after column 80 and scrolling.
  void write(std::string_view text);
  void put(unsigned char c);
  // Column and row on the rows now on view; clamped to the buffer.
  void gotoxy(int column, int row);
  void clear();
  // Takes back the character before the cursor, as the line editor's Backspace.
  void erase_back();

  // A mark keeps each row as it stood before its first change after the
  // mark, so that the screen can go back to how it stood then (a refused
  // entry is taken back whole) at the cost of the rows changed alone.
  void mark();
  // Cells, cursor and view as at the mark; the bells and the title stay,
  // and so does the mark.
  void back_to_mark();
  void unmark();

  // The 80 cells of buffer row r, and how many come before its blank end.
  const unsigned char* row_cells(int r) const { return cells_[slot(r - 1)].data(); }
  int row_length(int r) const;
  // A buffer row, or a row on view, as Latin-1 text without trailing blanks.
  std::string buffer_row(int r) const;
  std::string row_text(int view_row) const;
  // The cursor on view, and in the buffer.
  int cursor_column() const { return col_ + 1; }
  int cursor_row() const { return row_ - top_ + 1; }
  int cursor_buffer_row() const { return row_ + 1; }
  // The buffer row on the view's first row.
  int top() const { return top_ + 1; }
  // The view's first row counted from the first row written since the
  // clear, the rows a full buffer dropped too: the difference between two
  // moments is how many rows the output scrolled.
  long view_position() const { return top_ + dropped_; }
  // Last buffer row holding a non-blank cell, or 0 when all are blank.
  int last_used_row() const;
  bool blank() const { return last_used_row() == 0; }

  long bells = 0;
  std::string title;

  bool operator==(const Screen& other) const;

 private:
  using Row = std::array<unsigned char, cols>;
  // Inside, rows and columns count from 0, and none is negative: the index
  // of a column in a row, and the ring's slot of row r.
  static std::size_t at(int i) { return static_cast<std::size_t>(i); }
  std::size_t slot(int r) const { return at((origin_ + r) % buffer_rows); }
  // Row r to be written: under a mark, the first change of a row keeps it
  // as it stood, so that back_to_mark can put it back. Every change of the
  // cells goes through here.
  Row& mutable_row(int r) {
    const std::size_t s = slot(r);
    if (marked_ && !kept_[s]) keep_row(s);
    return cells_[s];
  }
  void keep_row(std::size_t slot);
  void new_line();
  void follow_cursor();
  // Stores n characters that take a cell each at the cursor, all in its
  // row, and moves the cursor past them (to the next row from column 80).
  void store(const unsigned char* s, std::size_t n);

  // Rows kept as a ring so that dropping the oldest row moves nothing.
  std::array<Row, buffer_rows> cells_;
  // For each slot, no cell from this column on holds a character: a row's
  // blank end is found without reading the blank rows. Not part of the
  // screen's value.
  std::array<unsigned char, buffer_rows> reach_{};
  int origin_ = 0;
  int col_ = 0, row_ = 0, top_ = 0;
  int written_ = -1;  // no row below this one holds a character
  long dropped_ = 0;  // rows dropped since the clear

  struct Kept {
    std::size_t slot;
    Row cells;
    unsigned char reach;
  };
  bool marked_ = false;
  std::bitset<buffer_rows> kept_;
  std::vector<Kept> kept_rows_;
  int mark_origin_ = 0, mark_col_ = 0, mark_row_ = 0, mark_top_ = 0, mark_written_ = -1;
  long mark_dropped_ = 0;
};

// How many of the n cells at cells come before their trailing blanks.
int used_length(const unsigned char* cells, int n);

// Prints the view, the cursor, the bell count and the title, for test reports.
std::ostream& operator<<(std::ostream& out, const Screen& screen);

}  // namespace console
