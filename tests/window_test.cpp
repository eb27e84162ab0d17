// What a front end shows of the screen: the window's part of the view and
// the scroll-back.
#include "console/window.h"

#include <gtest/gtest.h>

#include <string>

#include "by_name.h"

using console::Screen;
using console::ScrollKey;

namespace {

// A screen whose cursor stands at column, row of the buffer (from 1), with
// a letter at the start of every row above it.
Screen with_cursor_at(int column, int buffer_row) {
  Screen s;
  for (int r = 1; r < buffer_row; ++r) s.write(std::string(1, static_cast<char>('a' + r % 26)) + "\n");
  s.write(std::string(static_cast<std::size_t>(column - 1), '.'));
  return s;
}

struct Shown {
  int top, left, rows, cols;
  bool cursor_shown;
  int cursor_row, cursor_col;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Shown& w) {
  return o << "top " << w.top << " left " << w.left << ", " << w.cols << "x" << w.rows << ", cursor "
           << (w.cursor_shown ? "at " : "hidden, at ") << w.cursor_col << "," << w.cursor_row;
}
Shown shown(const console::Window& w) {
  return {w.top, w.left, w.rows, w.cols, w.cursor_shown, w.cursor_row, w.cursor_col};
}

struct WindowCase {
  const char* name;
  int column, buffer_row;  // the cursor
  int offset, rows, cols;  // the window asked for
  Shown expected;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowOn : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOn, ShowsThePartOfTheViewWithTheCursor) {
  const WindowCase& c = GetParam();
  EXPECT_EQ(shown(console::window(with_cursor_at(c.column, c.buffer_row), {c.offset, 0}, c.rows, c.cols)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowOn,
    ::testing::Values(
        WindowCase{"whole_view", 1, 12, 0, 25, 80, {0, 0, 25, 80, true, 11, 0}},
        WindowCase{"larger_window_shows_the_view_alone", 1, 12, 0, 30, 100, {0, 0, 25, 80, true, 11, 0}},
        WindowCase{"one_row_short_keeps_the_top_while_the_cursor_fits", 29, 18, 0, 24, 80,
                   {0, 0, 24, 80, true, 17, 28}},
        WindowCase{"one_row_short_with_the_cursor_on_row_25", 34, 25, 0, 24, 80, {1, 0, 24, 80, true, 23, 33}},
        WindowCase{"narrow_and_low_follows_the_cursor", 69, 25, 0, 10, 30, {15, 39, 10, 30, true, 9, 29}},
        WindowCase{"after_scrolling_the_view_is_the_last_25_rows", 5, 40, 0, 25, 80, {15, 0, 25, 80, true, 24, 4}},
        WindowCase{"moved_view_hides_the_cursor", 5, 40, -3, 25, 80, {12, 0, 25, 80, false, 27, 4}},
        WindowCase{"no_room_at_all", 1, 12, 0, 0, -4, {12, 1, 0, 0, false, -1, -1}}),
    by_name);

TEST(Window, ShownRowIsTheWindowsPartOfTheRow) {
  Screen s;
  s.write("0123456789abcdefghij\nsecond");
  console::Window w = console::window(s, {}, 25, 8);  // the cursor at column 7 keeps the left edge
  EXPECT_EQ(console::shown_row(s, w, 0), "01234567");
  w.left = 15;
  EXPECT_EQ(console::shown_row(s, w, 0), "fghij");
  EXPECT_EQ(console::shown_row(s, w, 1), "");
  // text right of the window leaves its blanks out
  Screen author;
  author.write("          Autor");
  author.gotoxy(1, 2);
  EXPECT_EQ(console::shown_row(author, console::window(author, {}, 25, 8), 0), "");
  EXPECT_EQ(console::last_shown_row(author, console::window(author, {}, 25, 8)), -1);
}

TEST(Window, LastShownRowIsTheLastHoldingTextInTheWindow) {
  Screen s;
  EXPECT_EQ(console::last_shown_row(s, console::window(s, {}, 25, 80)), -1);
  s.write("menu\n\nlonger row\n\n");
  EXPECT_EQ(console::last_shown_row(s, console::window(s, {}, 25, 80)), 2);
  console::Window w = console::window(s, {}, 25, 8);
  w.left = 6;  // past the end of the first row
  EXPECT_EQ(console::last_shown_row(s, w), 2);
  w.rows = 2;  // the first row's text is left of the window
  EXPECT_EQ(console::last_shown_row(s, w), -1);
}

struct ScrollCase {
  const char* name;
  int buffer_row;  // the cursor's, from 1: the view's top is 25 rows above it
  std::vector<ScrollKey> keys;
  int offset;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class Scrolled : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolled, MovesTheViewWithinTheBuffer) {
  Screen s = with_cursor_at(1, GetParam().buffer_row);
  console::Moved m;
  for (ScrollKey k : GetParam().keys) m = console::moved(s, m, k, Screen::view_rows, Screen::cols);
  EXPECT_EQ(m, (console::Moved{GetParam().offset, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Scrolled,
    ::testing::Values(
        ScrollCase{"up_at_the_first_row_stays", 12, {ScrollKey::line_up}, 0},
        ScrollCase{"up_a_row", 40, {ScrollKey::line_up}, -1},
        ScrollCase{"page_up_stops_at_the_first_row", 40, {ScrollKey::page_up, ScrollKey::page_up}, -15},
        ScrollCase{"down_after_page_up", 40, {ScrollKey::page_up, ScrollKey::line_down}, -14},
        ScrollCase{"page_down_stops_at_the_buffer_end", 400, {ScrollKey::page_down}, 0},
        // the menu's own view is the last with output: nothing below it to see
        ScrollCase{"page_down_at_the_menu_stays", 12, {ScrollKey::page_down, ScrollKey::line_down}, 0},
        ScrollCase{"down_never_passes_the_last_written_row", 40,
                   {ScrollKey::page_up, ScrollKey::page_down, ScrollKey::page_down, ScrollKey::line_down}, 0},
        ScrollCase{"home_goes_to_the_first_row", 300, {ScrollKey::home}, -275},
        ScrollCase{"end_comes_back_to_the_cursor", 300, {ScrollKey::page_up, ScrollKey::line_up, ScrollKey::end}, 0}),
    by_name);

// A window shorter than the view scrolls over the same rows: from the first
// written to the last, a page of its own rows at a time.
TEST(Scrolled, AShorterWindowReachesEveryWrittenRow) {
  Screen s = with_cursor_at(1, 40);
  for (int rows : {24, 20, 10}) {
    auto top = [&](console::Moved m) { return console::window(s, m, rows, Screen::cols).top; };
    auto after = [&](console::Moved m, ScrollKey k) { return console::moved(s, m, k, rows, Screen::cols); };
    const int unmoved = top({});
    EXPECT_EQ(unmoved, 40 - rows) << rows;  // its last row the cursor's
    EXPECT_EQ(top(after({}, ScrollKey::home)), 0) << rows;
    EXPECT_EQ(top(after({}, ScrollKey::line_up)), unmoved - 1) << rows;
    EXPECT_EQ(top(after({}, ScrollKey::page_up)), std::max(0, unmoved - rows)) << rows;
    console::Moved offset;
    while (top(offset) > 0) {
      const console::Moved before = offset;
      offset = after(offset, ScrollKey::line_up);
      ASSERT_EQ(top(offset), top(before) - 1) << rows;  // no row passed over
    }
    // and down again no further than where the program left it, the last written row
    for (int i = 0; i < 10; ++i) offset = after(offset, ScrollKey::page_down);
    EXPECT_EQ(offset, console::Moved{}) << rows;
    EXPECT_TRUE(console::window(s, offset, rows, Screen::cols).cursor_shown) << rows;
  }
}

}  // namespace
