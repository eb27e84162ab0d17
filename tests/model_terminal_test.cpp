// The terminal's updates against a model terminal (model_terminal.h): each
// case's pictures, one update after another, on terminals of every kind the
// program meets, in each character set; after each update the model shows
// the picture, its cursor where the picture has it.
#include "console/front/terminal_update.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "console/front/locale.h"
#include "harness.h"
#include "model_terminal.h"

namespace {

using console::Controls;
using console::Cursor;

// A kind of terminal: the model's flags and dialect, and the controls its
// terminfo entry gives, as terminal_posix.cpp takes them.
struct Kind {
  const char* name;
  model::Kind model;
  Controls controls;
};
void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

Controls controls(const char* clear, const char* el, const char* ind, const char* up, const char* down, bool hides) {
  Controls c;
  c.clear = clear;
  c.el = el;
  c.ind = ind;
  c.up = up;
  c.down = down;
  if (hides) {
    c.hide = "\033[?25l";
    c.show = "\033[?25h";
  }
  return c;
}
Kind kind(const char* name, model::Kind m, Controls c) {
  c.last_cell_scrolls = m.last_cell_scrolls();
  return {name, m, c};
}

const model::Kind late_wrap{true, true, model::Dialect::ansi}, wraps_at_once{true, false, model::Dialect::ansi},
    no_margins{false, false, model::Dialect::vt52};

const Kind kinds[] = {
    // TERM unset or unknown: the ANSI controls, on an emulator of today
    kind("unknown_type", late_wrap, console::ansi_controls()),
    kind("screen", late_wrap, controls("\033[H\033[J", "\033[K", "\n", "\033M", "\n", true)),
    // TERM=ansi, pcansi, cons25: the last cell wraps at once, and at the bottom scrolls
    kind("ansi", wraps_at_once, controls("\033[H\033[J", "\033[K", "\n", "\033[A", "\033[B", false)),
    kind("cons25", wraps_at_once, controls("\033[H\033[J", "\033[K", "\033[S", "\033[A", "\033[B", false)),
    kind("vt52", no_margins, controls("\033H\033J", "\033K", "\n", "\033A", "\033B", false)),
    // cursor addressing and a clear, nothing else
    kind("cup_alone", late_wrap, controls("\033[H\033[2J", "", "", "", "", false)),
    kind("cup_alone_wraps_at_once", wraps_at_once, controls("\033[H\033[2J", "", "", "", "", false)),
};

struct Picture {
  std::vector<std::string> rows;
  Cursor cursor;
  bool ring = false;
};

// Pictures shown one after another on a terminal of rows by cols.
struct Case {
  const char* name;
  int rows, cols;
  std::vector<Picture> pictures;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> lines(int first, int last, std::vector<std::string> after = {}) {
  std::vector<std::string> rows;
  for (int n = first; n <= last; ++n) rows.push_back("linha " + std::to_string(n));
  rows.insert(rows.end(), after.begin(), after.end());
  return rows;
}

const Case cases[] = {
    {"a_first_picture", 4, 12, {{{"Menu", "", "  1 - Soma"}, {true, 2, 10}}}},
    // a row to its last column, at the bottom and above it
    {"the_last_column",
     3,
     10,
     {{{"abc", "ABCDEFGHIJ", "0123456789"}, {true, 0, 3}},
      {{"abc", "ABCDEFGHIj", "012345678x"}, {true, 0, 3}},
      {{"abc", "", "0123456789"}, {true, 2, 9}},
      {{"abc", "ABCDEFGHIJ", "         9"}, {false}}}},
    {"output_that_scrolls",
     5,
     20,
     {{lines(1, 5), {true, 4, 7}},
      {lines(2, 6), {true, 4, 7}},
      {lines(4, 7, {"12345678901234567890"}), {true, 3, 7}},
      {lines(5, 7, {"12345678901234567890", "linha 8"}), {true, 4, 7}}}},
    {"typing_and_taking_back",
     3,
     30,
     {{{"Digite o numero: "}, {true, 0, 17}},
      {{"Digite o numero: 2"}, {true, 0, 18}},
      {{"Digite o numero: 25"}, {true, 0, 19}},
      {{"Digite o numero: 2"}, {true, 0, 18}},
      {{"Digite o numero: 2", "", " Resultado= 2"}, {true, 2, 13}}}},
    {"rows_that_shrink_and_grow",
     4,
     16,
     {{{"0123456789abcdef", "0123456789abcdef", "0123456789abcdef", "0123456789abcde"}, {true, 3, 15}},
      {{"0123", "      6789", "", "0123456789abcdef"}, {true, 0, 0}},
      {{"", "0123456789abcdef", "  23", "01"}, {true, 3, 2}}}},
    // the view moved back over the buffer hides the cursor
    {"the_cursor_hidden_and_back",
     3,
     10,
     {{{"um", "dois"}, {true, 1, 4}}, {{"zero", "um"}, {false}}, {{"um", "dois"}, {true, 1, 4}}}},
    {"bells",
     2,
     10,
     {{{"Numero"}, {true, 0, 6}, true}, {{"Numero"}, {true, 0, 6}}, {{"Numero 0"}, {true, 0, 8}, true}}},
    // larger than the view: the view in its top left corner, never scrolled
    {"a_terminal_larger_than_the_view",
     30,
     100,
     {{lines(1, 25), {true, 24, 8}}, {lines(2, 26), {true, 24, 8}}, {lines(2, 26), {true, 24, 79}}}},
    {"latin1_and_c1_controls",
     2,
     12,
     {{{latin1("Operação"), latin1("\u0085 é")}, {true, 1, 3}}, {{latin1("Operaçõe"), latin1("\u0085 ê")}, {true, 1, 2}}}},
};

// The character sets the bytes are written in: each case runs in all four.
const char* const locales[] = {"C", "C.UTF-8", "pt_BR.ISO-8859-1", "zh_CN.GB18030"};

class Updates : public ::testing::TestWithParam<std::tuple<Case, Kind>> {
 protected:
  void TearDown() override { console::take_locale("C"); }
};

TEST_P(Updates, LeaveTheTerminalShowingThePicture) {
  const auto& [test, kind] = GetParam();
  const console::Place place = [d = kind.model.dialect](int y, int x) { return model::place(d, y, x); };
  for (const char* locale : locales) {
    ASSERT_TRUE(console::take_locale(locale)) << locale;
    model::Terminal terminal(test.rows, test.cols, kind.model);
    console::Frame drawn;  // not known: what the terminal held before
    console::TerminalCursor at;
    int rings = 0;
    for (std::size_t i = 0; i < test.pictures.size(); ++i) {
      const Picture& p = test.pictures[i];
      const console::Frame now = model::frame_of(p.rows, test.rows, test.cols);
      const std::string bytes =
          console::terminal_update(drawn, now, p.cursor, p.ring, kind.controls, place, test.rows, test.cols, at);
      terminal.write(bytes);
      rings += p.ring;
      SCOPED_TRACE(std::string(locale) + ", picture " + std::to_string(i) + ", bytes " + readable(bytes));
      ASSERT_EQ(terminal.error(), "");
      ASSERT_EQ(model::differences(terminal, now, p.cursor, kind.controls, at, rings), "");
      drawn = now;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OnEveryKind, Updates, ::testing::Combine(::testing::ValuesIn(cases), ::testing::ValuesIn(kinds)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_on_" + std::get<1>(p.param).name;
                         });

// The cursor taken to a changed cell the shortest way from where it
// stands: the cell is written after the bytes of the move.
struct Move {
  const char* name;
  console::TerminalCursor from;
  std::string row;  // row 2, of which the last character changed
  std::string bytes;
};
void PrintTo(const Move& m, std::ostream* out) { *out << m.name; }

class Moves : public ::testing::TestWithParam<Move> {};

TEST_P(Moves, TakeTheFewestBytes) {
  const Move& m = GetParam();
  const int col = static_cast<int>(m.row.size()) - 1;
  std::vector<std::string> before = {"", "", m.row, ""};
  before[2].back() = ' ';
  const console::Frame drawn = model::frame_of(before, 4, 20), now = model::frame_of({"", "", m.row, ""}, 4, 20);
  console::TerminalCursor at = m.from;
  const console::Place place = [](int y, int x) { return model::place(model::Dialect::ansi, y, x); };
  EXPECT_EQ(readable(console::terminal_update(drawn, now, {true, 2, col + 1}, false, console::ansi_controls(), place, 4,
                                              20, at)),
            readable(m.bytes));
}

INSTANTIATE_TEST_SUITE_P(FromWhereItStands, Moves,
                         ::testing::Values(Move{"already_there", {2, 4}, "    x", "x"},
                                           Move{"the_row_s_start", {2, 7}, "x", "\rx"},
                                           Move{"the_next_row_s_start", {1, 7}, "x", "\r\nx"},
                                           Move{"a_row_up", {3, 4}, "    x", "\033[Ax"},
                                           Move{"over_cells_to_the_right", {2, 1}, "abcdx", "bcdx"},
                                           Move{"too_far_right", {2, 0}, "abcdex", "\033[3;6Hx"},
                                           Move{"to_the_left", {2, 6}, "    x", "\033[3;5Hx"},
                                           Move{"from_nowhere_known", {-1, -1}, "x", "\033[3;1Hx"},
                                           Move{"after_the_last_column", {2, -1}, "x", "\033[3;1Hx"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
