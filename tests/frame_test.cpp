// The frames the renderers draw from: what scrolled, what changed, and what
// an update added for a screen reader.
#include "console/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using console::Screen;

namespace {

// The frame of a screen that wrote lines 1 to n, one a row.
console::Frame frame_of_lines(int n, int last_row_text = 0) {
  Screen s;
  for (int i = 1; i <= n; ++i) s.write("line " + std::to_string(i) + (i < n ? "\n" : ""));
  if (last_row_text) s.write(std::string(static_cast<std::size_t>(last_row_text), '+'));
  return console::frame(s, console::window(s, {}, Screen::view_rows, Screen::cols));
}

TEST(Frames, OutputThatScrolledIsTold) {
  const console::Frame drawn = frame_of_lines(30);
  EXPECT_EQ(console::scrolled_up(drawn, frame_of_lines(31)), 1);
  EXPECT_EQ(console::scrolled_up(drawn, frame_of_lines(33)), 3);
  // typing on the last row, or a screen of other text, is no scroll
  EXPECT_EQ(console::scrolled_up(drawn, frame_of_lines(30, 4)), 0);
  EXPECT_EQ(console::scrolled_up(drawn, frame_of_lines(2)), 0);
  // what the terminal holds once scrolled differs from the new frame in its new rows alone
  const console::Frame now = frame_of_lines(33);
  const console::Frame after = console::shifted(drawn, 3);
  for (int y = 0; y < now.rows; ++y) {
    console::Span s = console::changed(after, now, y);
    EXPECT_EQ(s.first == s.end, y < now.rows - 3) << "row " << y;
  }
  EXPECT_EQ(console::used_columns(now, now.rows - 1), 7);  // "line 33"
  EXPECT_EQ(console::used_columns(after, now.rows - 1), 0);
}

// A row's changed columns are found eight at a time: every span of
// differences, at every width a window may have, is found to the column.
TEST(Frames, ARowChangesFromItsFirstDifferenceToItsLast) {
  console::Frame a{}, b{};
  a.rows = b.rows = 1;
  for (int cols : {80, 79, 17, 8, 3}) {
    a.cols = b.cols = cols;
    for (int first = 0; first <= cols; ++first) {
      for (int last = first; last < cols; last += 1 + last / 9) {
        std::memset(a.cells[0], 'x', sizeof a.cells[0]);
        std::memset(b.cells[0], 'x', sizeof b.cells[0]);
        b.cells[0][first] = 'y';
        b.cells[0][last] = 'z';
        const console::Span s = console::changed(a, b, 0);
        EXPECT_EQ(s.first, first) << cols << " columns, " << first << " to " << last;
        EXPECT_EQ(s.end, last + 1) << cols << " columns, " << first << " to " << last;
      }
    }
    const console::Span same = console::changed(a, a, 0);
    EXPECT_EQ(same.first, same.end) << cols << " columns";
  }
}

console::Frame frame_of(const Screen& s) { return console::frame(s, console::window(s, {}, Screen::view_rows, Screen::cols)); }

TEST(Frames, AddedTextIsWhatAnUpdateWrote) {
  Screen s;
  s.write(" Digite o primeiro numero ");
  const console::Frame prompt = frame_of(s);
  // the first screen, or one of another size, adds all it shows
  EXPECT_EQ(console::added_text(console::Frame{}, prompt, 0), "Digite o primeiro numero\n");
  EXPECT_EQ(console::added_text(prompt, prompt, 0), "");
  s.write("2.5");
  const console::Frame typed = frame_of(s);
  EXPECT_EQ(console::added_text(prompt, typed, 0), "2.5\n");  // a row that grew: its new part
  s.write("\n\n Resultado=     10.00\n\n S - nova consulta ");
  EXPECT_EQ(console::added_text(typed, frame_of(s), 0), "Resultado=     10.00\nS - nova consulta\n");
  Screen back;
  back.write(" Digite o primeiro numero 2");
  EXPECT_EQ(console::added_text(typed, frame_of(back), 0), "Digite o primeiro numero 2\n");  // else the whole row
}

// Output that scrolled adds its new rows alone, by as many rows as the
// screen says it scrolled, whatever the rows look like: the same line again
// and again, a row that filled under empty ones.
TEST(Frames, AddedTextOfOutputThatScrolled) {
  struct Case {
    const char* name;
    std::string row, before, after, added;  // after 30 rows of row: before drawn, after added
  } cases[] = {
      {"two lines", "row", "", "one\ntwo", "one\ntwo\n"},
      {"the same line again", "same", "", "same\n", "same\n"},
      {"a row that filled and wrapped under empty ones", "", std::string(79, 'a'), "a", "a\n"},
  };
  for (const Case& c : cases) {
    Screen s;
    for (int i = 0; i < 30; ++i) s.write(c.row + "\n");
    s.write(c.before);
    const console::Frame drawn = frame_of(s);
    const long was = s.view_position();
    s.write(c.after);
    EXPECT_GT(s.view_position(), was) << c.name;
    EXPECT_EQ(console::added_text(drawn, frame_of(s), s.view_position() - was), c.added) << c.name;
  }
}

}  // namespace
