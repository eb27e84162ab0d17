// A model terminal, for the tests and the fuzzer of the terminal's updates
// (console/front/terminal_update.h): a grid of Latin-1 cells and a cursor,
// with automatic margins (am) and the late wrap (xenl) or without them,
// that takes the controls the program sends, in the ANSI dialect or the
// VT52 one, and its own cursor addressing. A byte it does not know, and
// anything that depends on where the cursor stands after the last column
// (which differs between terminals), is an error.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "console/charset.h"
#include "console/frame.h"
#include "console/front/terminal_update.h"

namespace model {

enum class Dialect { ansi, vt52 };

inline std::size_t n(int i) { return static_cast<std::size_t>(i); }

struct Kind {
  bool am = true;    // a character written in the last column takes the cursor to the next row
  bool xenl = true;  // ... only when the next character comes (the late wrap)
  Dialect dialect = Dialect::ansi;
  // as the front end tells it from terminfo's am and xenl
  bool last_cell_scrolls() const { return am && !xenl; }
};

// What the terminal holds before the program first draws on it.
constexpr unsigned char old_cell = '#';

// The model's own cursor addressing, the bytes that the tests give the
// updates as their Place.
inline std::string place(Dialect d, int row, int col) {
  if (d == Dialect::vt52) return {'\033', 'Y', static_cast<char>(' ' + row), static_cast<char>(' ' + col)};
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

class Terminal {
 public:
  Terminal(int rows, int cols, Kind kind)
      : rows_(rows), cols_(cols), kind_(kind), grid_(n(rows), std::string(n(cols), old_cell)),
        row_(rows / 2), col_(cols / 2) {}

  // Takes the bytes of one write; what went wrong is in error().
  void write(std::string_view bytes) {
    std::mbstate_t state{};
    for (std::size_t i = 0; i < bytes.size() && error_.empty();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == '\033') {
        i = escape(bytes, i + 1);
      } else if (b >= 0x80) {
        wchar_t wc;
        std::size_t n = std::mbrtowc(&wc, bytes.data() + i, bytes.size() - i, &state);
        if (n == 0 || n > bytes.size() - i) return fail("a byte that is no character: " + std::to_string(b));
        if (wc > 0xFF || (wc >= 0x80 && wc < 0xA0)) return fail("a character no cell holds: " + std::to_string(wc));
        put(static_cast<unsigned char>(wc));
        i += n;
      } else {
        control_or_put(b);
        ++i;
      }
    }
  }

  const std::string& error() const { return error_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const std::string& row_text(int row) const { return grid_[n(row)]; }
  int row() const { return row_; }
  int col() const { return col_; }
  // where the cursor stands is not known: at first, and after the last column
  bool loose() const { return loose_; }
  bool visible() const { return visible_; }
  int bells() const { return bells_; }

 private:
  void fail(const std::string& why) {
    if (error_.empty()) error_ = why + " (cursor at " + std::to_string(row_) + "," + std::to_string(col_) + ")";
  }
  // Moves that start from where the cursor stands.
  bool relative(const char* what) {
    if (loose_) fail(std::string(what) + " where the cursor's place is not known");
    return !loose_;
  }

  void control_or_put(unsigned char b) {
    switch (b) {
      case '\r':
        if (relative("CR")) col_ = 0;  // which row, after the last column, differs
        break;
      case '\n':
        if (relative("LF")) down(true);
        break;
      case '\a': ++bells_; break;
      default:
        if (b < 0x20 || b == 0x7F) return fail("a control byte: " + std::to_string(b));
        put(b);
    }
  }

  void put(unsigned char c) {
    if (!relative("a character")) return;
    grid_[n(row_)][n(col_)] = static_cast<char>(c);
    if (col_ < cols_ - 1) {
      ++col_;
      return;
    }
    loose_ = true;
    if (kind_.am && !kind_.xenl) {  // the wrap at once: at the bottom, the screen up a row
      col_ = 0;
      down(true);
    }
  }

  void down(bool scrolls) {
    if (row_ < rows_ - 1) ++row_;
    else if (scrolls) scroll_up();
  }
  void scroll_up() {
    grid_.erase(grid_.begin());
    grid_.push_back(std::string(n(cols_), ' '));
  }
  void scroll_down() {
    grid_.pop_back();
    grid_.insert(grid_.begin(), std::string(n(cols_), ' '));
  }
  void go(int row, int col) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return fail("a place off the screen");
    row_ = row;
    col_ = col;
    loose_ = false;
  }
  void erase_row_from_cursor() {
    if (relative("EL")) grid_[n(row_)].replace(n(col_), n(cols_ - col_), n(cols_ - col_), ' ');
  }
  void erase_below() {
    if (!relative("erase below")) return;
    erase_row_from_cursor();
    for (int r = row_ + 1; r < rows_; ++r) grid_[n(r)].assign(n(cols_), ' ');
  }

  // The sequence after an ESC at i; returns where the next one starts.
  std::size_t escape(std::string_view b, std::size_t i) {
    if (i >= b.size()) return fail("an ESC at the end"), i;
    const char c = b[i++];
    if (kind_.dialect == Dialect::vt52) {
      switch (c) {
        case 'H': go(0, 0); break;
        case 'J': erase_below(); break;
        case 'K': erase_row_from_cursor(); break;
        case 'A': if (relative("up")) row_ -= row_ > 0; break;
        case 'B': if (relative("down")) down(false); break;
        case 'Y':
          if (i + 2 > b.size()) return fail("a cut ESC Y"), b.size();
          go(b[i] - ' ', b[i + 1] - ' ');
          return i + 2;
        default: fail(std::string("ESC ") + c);
      }
      return i;
    }
    if (c == 'D') {  // index
      if (relative("IND")) down(true);
      return i;
    }
    if (c == 'M') {  // reverse index
      if (!relative("RI")) return i;
      if (row_ > 0) --row_;
      else scroll_down();
      return i;
    }
    if (c != '[') return fail(std::string("ESC ") + c), i;
    std::string params;
    while (i < b.size() && (b[i] == '?' || b[i] == ';' || (b[i] >= '0' && b[i] <= '9'))) params += b[i++];
    if (i >= b.size()) return fail("a cut CSI"), i;
    const char final = b[i++];
    const std::string seq = params + final;
    if (final == 'H') {
      int r = 1, k = 1;
      if (!params.empty() && std::sscanf(params.c_str(), "%d;%d", &r, &k) != 2) return fail("CSI " + seq), i;
      go(r - 1, k - 1);
    } else if (seq == "2J") {
      for (auto& row : grid_) row.assign(n(cols_), ' ');
    } else if (seq == "J" || seq == "0J") {
      erase_below();
    } else if (seq == "K" || seq == "0K") {
      erase_row_from_cursor();
    } else if (seq == "A" || seq == "1A") {
      if (relative("up")) row_ -= row_ > 0;
    } else if (seq == "B" || seq == "1B") {
      if (relative("down")) down(false);
    } else if (seq == "S" || seq == "1S") {
      scroll_up();  // the cursor stays
    } else if (seq == "?25l" || seq == "?25h") {
      visible_ = final == 'h';
    } else {
      fail("CSI " + seq);
    }
    return i;
  }

  int rows_, cols_;
  Kind kind_;
  std::vector<std::string> grid_;
  int row_, col_;
  bool loose_ = true;
  bool visible_ = true;
  int bells_ = 0;
  std::string error_;
};

// Where the terminal differs from what the update was to show: now, with
// blanks beyond it, the bottom-right cell blank on a terminal that scrolls
// when it is written, which therefore never gets it; the cursor where
// cursor has it, shown or hidden as the controls allow; at telling where
// it stands, and the bells rung so far. Empty when it shows all of it.
inline std::string differences(const Terminal& t, const console::Frame& now, console::Cursor cursor,
                               const console::Controls& c, const console::TerminalCursor& at, int rings) {
  std::string out;
  for (int y = 0; y < t.rows(); ++y) {
    std::string want(static_cast<std::size_t>(t.cols()), ' ');
    if (y < now.rows)
      for (int x = 0; x < now.cols; ++x) want[n(x)] = static_cast<char>(console::shown_code(now.cells[y][x]));
    if (c.last_cell_scrolls && y == t.rows() - 1 && now.rows == t.rows() && now.cols == t.cols()) want.back() = ' ';
    if (t.row_text(y) != want) out += "row " + std::to_string(y) + " shows [" + t.row_text(y) + "], not [" + want + "]\n";
  }
  if (cursor.shown && (t.loose() || t.row() != cursor.row || t.col() != cursor.col))
    out += "the cursor at " + std::to_string(t.row()) + "," + std::to_string(t.col()) + (t.loose() ? " (loose)" : "") +
           ", not " + std::to_string(cursor.row) + "," + std::to_string(cursor.col) + "\n";
  if (t.visible() != (cursor.shown || c.hide.empty())) out += std::string("the cursor ") + (t.visible() ? "shown\n" : "hidden\n");
  if (at.visible != cursor.shown) out += "the update thinks the cursor is " + std::string(at.visible ? "shown\n" : "hidden\n");
  if (at.row >= 0 && at.col >= 0 && (t.loose() || at.row != t.row() || at.col != t.col()))
    out += "the update thinks the cursor at " + std::to_string(at.row) + "," + std::to_string(at.col) + "\n";
  if (t.bells() != rings) out += std::to_string(t.bells()) + " bells, not " + std::to_string(rings) + "\n";
  return out;
}

// A picture's frame: the rows given, blank beyond them, for a window of
// rows by cols of the terminal.
inline console::Frame frame_of(const std::vector<std::string>& text, int rows, int cols) {
  console::Frame f;
  f.rows = std::min(rows, console::Screen::view_rows);
  f.cols = std::min(cols, console::Screen::cols);
  for (int y = 0; y < f.rows; ++y)
    for (int x = 0; x < f.cols; ++x)
      f.cells[y][x] = y < static_cast<int>(text.size()) && x < static_cast<int>(text[n(y)].size())
                          ? static_cast<unsigned char>(text[n(y)][n(x)])
                          : ' ';
  return f;
}

}  // namespace model
