/*
 * Feeds text to an in-memory console::Screen and checks where the cursor stops and what the rows
 * then hold. Columns and rows count from 1. row_text and the cursor's row are relative to the 25
 * rows on view, while buffer_row counts from the oldest row kept; top is the buffer row shown
 * first and links the two.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "by_name.h"

using console::Screen;

namespace {

struct Cursor {
  int column, row;
  bool operator==(const Cursor&) const = default;
};
Cursor cursor(const Screen& s) { return {s.cursor_column(), s.cursor_row()}; }
std::ostream& operator<<(std::ostream& o, const Cursor& c) { return o << '(' << c.column << ", " << c.row << ')'; }

struct Case {
  const char* name;
  std::string text;
  Cursor expected;
};

// GoogleTest calls this to print a parameter, so a failure shows the case's name, not the control
// bytes in its text.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CursorAfter : public ::testing::TestWithParam<Case> {};

TEST_P(CursorAfter, Writing) {
  Screen s;
  s.write(GetParam().text);
  EXPECT_EQ(cursor(s), GetParam().expected) << s;
}

// Stops lie at columns 1, 9, 17 and so on to 73; the one after that would be 81, so a tab from 73
// to 80 wraps. The last literal is split because \x1b followed directly by b would be read as one
// longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Rules, CursorAfter,
    ::testing::Values(
        Case{"line_feed", "abc\nd", {2, 2}},
        Case{"tab_from_first_column", "\t", {9, 1}},
        Case{"tab_from_a_stop_moves_a_full_stop", std::string(8, 'x') + "\t", {17, 1}},
        Case{"tab_one_before_a_stop_still_one_blank", std::string(7, 'x') + "\t", {9, 1}},
        Case{"tab_from_column_73_wraps", std::string(72, 'x') + "\t", {1, 2}},
        Case{"tab_from_column_80_wraps", std::string(79, 'x') + "\t", {1, 2}},
        Case{"character_in_column_80_wraps", std::string(80, 'x'), {1, 2}},
        Case{"bell_does_not_move", "ab\a", {3, 1}},
        Case{"other_controls_take_no_cell", "a\x01\x1b" "b", {3, 1}}),
    by_name);

// Seven characters and a tab fill 8 columns, so the tenth tab ends the 80-column row and wraps;
// the line feed then leaves row 2 empty.
TEST(Screen, TenTabbedFieldsFillARowAndTheLineFeedLeavesAnEmptyOne) {
  Screen s;
  for (int i = 0; i < 10; ++i) s.write("-123456\t");
  s.write("\nnext");
  std::string row;
  for (int i = 0; i < 10; ++i) row += i < 9 ? "-123456 " : "-123456";
  EXPECT_EQ(s.row_text(1), row);
  EXPECT_EQ(s.row_text(2), "");
  EXPECT_EQ(s.row_text(3), "next");
}

TEST(Screen, OutputBelowTheViewScrollsAndGotoxyAddressesTheRowsOnView) {
  Screen s;
  for (int i = 1; i <= 30; ++i) s.write("line " + std::to_string(i) + "\n");
  // The last line feed puts the cursor on buffer row 31, and 31 - 25 + 1 = 7.
  EXPECT_EQ(s.top(), 7);
  EXPECT_EQ(s.row_text(1), "line 7");
  EXPECT_EQ(cursor(s), (Cursor{1, 25}));
  s.gotoxy(5, 19);
  s.write("X");
  EXPECT_EQ(s.row_text(19), "lineX25");
  EXPECT_EQ(s.buffer_row(25), "lineX25");
}

TEST(Screen, PastFourHundredRowsTheOldestIsDropped) {
  Screen s;
  for (int i = 1; i <= 410; ++i) s.write("row " + std::to_string(i) + "\n");
  // 410 lines and the empty row under them: the first 11 are gone
  EXPECT_EQ(s.buffer_row(1), "row 12");
  EXPECT_EQ(s.buffer_row(399), "row 410");
  EXPECT_EQ(s.buffer_row(400), "");
  EXPECT_EQ(s.top(), Screen::buffer_rows - Screen::view_rows + 1);
  EXPECT_EQ(s.row_text(25), "");
  EXPECT_EQ(s.row_text(24), "row 410");
}

TEST(Screen, GotoxyIsClampedIntoTheBuffer) {
  Screen s;
  s.gotoxy(0, 0);
  EXPECT_EQ(cursor(s), (Cursor{1, 1}));
  s.gotoxy(200, 3);
  EXPECT_EQ(cursor(s), (Cursor{80, 3}));
  s.gotoxy(1, 1000);
  EXPECT_EQ(s.cursor_buffer_row(), Screen::buffer_rows);
  EXPECT_EQ(cursor(s), (Cursor{1, 25}));
}

TEST(Screen, ClearBlanksEverythingButKeepsBellsAndTitle) {
  Screen s;
  s.title = "t";
  // Forty line feeds scroll the view, so clear has a top to reset.
  for (int i = 0; i < 40; ++i) s.write("x\a\n");
  s.clear();
  EXPECT_TRUE(s.blank());
  EXPECT_EQ(cursor(s), (Cursor{1, 1}));
  EXPECT_EQ(s.top(), 1);
  EXPECT_EQ(s.bells, 40);
  EXPECT_EQ(s.title, "t");
  EXPECT_EQ(s, [] { Screen e; e.title = "t"; e.bells = 40; return e; }());
}

// Text is stored in runs: a control anywhere in a run, or a run that ends
// at the row's end, does as the same characters put one by one.
TEST(Screen, WritingARunIsPuttingItsCharactersOneByOne) {
  for (char control : {'\0', '\a', '\t', '\n', '\r', '\x1F', '\x7F'}) {
    for (std::size_t at = 0; at < 20; ++at) {
      // From column 61 a run has 20 cells left, which its 20 other characters fill exactly when
      // the control takes none; from 70 it wraps midway.
      for (int column : {1, 61, 70}) {
        std::string text = "abcdefgh\xE9jklmnopqrstu";
        text[at] = control;
        Screen written, put;
        written.gotoxy(column, 1);
        put.gotoxy(column, 1);
        written.write(text);
        for (char c : text) put.put(static_cast<unsigned char>(c));
        EXPECT_EQ(written, put) << "control " << int(control) << " at " << at << ", from column " << column;
      }
    }
  }
}

TEST(Screen, EraseBackCrossesAWrappedRow) {
  Screen s;
  s.write(std::string(80, 'x'));
  s.erase_back();
  EXPECT_EQ(cursor(s), (Cursor{80, 1}));
  EXPECT_EQ(s.row_text(1), std::string(79, 'x'));
}

}  // namespace
