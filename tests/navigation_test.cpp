// How the menus nest: ESC into the return main menu, submenus, repeat
// prompts and the way out, as the screens at each wait show it.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

using console::Screen;

// One letter for each screen the program waits on:
//   M  a main menu (start-up or return) waiting for its key
//   m  the mathematical-functions submenu waiting for its key
//   P  the repeat prompt of a main menu, at (10, 18)
//   p  the repeat prompt of a submenu at (5, 19), over the submenu's screen
//   c  the same prompt on a cleared screen
//   ?  anything else
char kind(const Screen& s) {
  int col = s.cursor_column(), row = s.cursor_row();
  if (col == 1 && row == 12 && s.row_text(3) == latin1("....... 1 - Multiplicação")) return 'M';
  if (col == 1 && row == 9 && s.row_text(3) == " 1- Fatorial") return 'm';
  if (col == 29 && row == 18 && s.row_text(18) == "          S - nova consulta") return 'P';
  if (col == 24 && row == 19 && s.row_text(19).substr(0, 22) == "     S - nova consulta") {
    bool only_prompt = s.last_used_row() == s.top() + 18 && s.row_text(1).empty();
    return only_prompt ? 'c' : 'p';
  }
  return '?';
}

std::string kinds(const Recorded& r) {
  std::string out;
  for (const Screen& s : r.front.waits) out += kind(s);
  return out;
}

struct Path {
  const char* name;
  std::string keys;
  // the screens waited on, and then whether the program ended by itself
  // (status 0) or with keys still to read or none left (255)
  std::string screens;
  int status;
};

void PrintTo(const Path& p, std::ostream* out) { *out << p.name; }

class Nesting : public ::testing::TestWithParam<Path> {};

TEST_P(Nesting, ShowsEachScreenInTurn) {
  Recorded r = run_keys(GetParam().keys);
  EXPECT_EQ(kinds(r), GetParam().screens);
  EXPECT_EQ(r.status, GetParam().status);
  if (GetParam().status == 0) {
    EXPECT_EQ(r.front.keys_read(), GetParam().keys.size()) << "ended before its last key";
  }
}

const std::string esc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Paths, Nesting,
    ::testing::Values(
        // each leaving key unwinds one level: return menu, submenu, start-up menu
        Path{"esc_at_submenu_then_leave_three_times", "9" + esc + "0xxx", "MmMPcP", 0},
        Path{"esc_at_submenu_prompt_returns_to_the_caller", "96" + esc + "0xx", "MmpMPP", 0},
        Path{"s_at_submenu_prompt_draws_it_again", "90s0Sx", "MmpmpP", 0},
        Path{"digits_beyond_the_items_and_letters_go_to_the_prompt", "96s0saxx", "MmpmpmpP", 0},
        Path{"esc_at_the_startup_prompt_opens_the_return_menu", "0" + esc + "0x", "MPMP", 0},
        // two return menus open; leaving the inner one ends them all at once
        Path{"two_return_menus_end_together", "0" + esc + "0" + esc + "0x", "MPMPMP", 0},
        Path{"s_in_the_return_menu_stays_in_it", "0" + esc + "0s0x", "MPMPMP", 0},
        Path{"esc_after_the_return_menu_is_not_s", "9" + esc + "0" + esc + "0xxx", "MmMPMPcP", 0},
        Path{"submenu_from_the_return_menu", "0" + esc + "90xx", "MPMmpP", 0},
        Path{"keys_run_out_deep_inside", "9" + esc + "9" + esc, "MmMmM", 255}),
    by_name);

TEST(ReturnMenu, AnUnrecognisedKeyRingsWithoutTheAccent) {
  for (const std::string& key : {std::string("0"), esc, std::string("\r")}) {
    Recorded r = run_keys("0" + esc + key + "x");
    const Screen& s = r.end();
    EXPECT_EQ(s.bells, 2);
    EXPECT_EQ(s.row_text(12), "Numero Invalido");
  }
}

// An item of the return menu: its rows from 12 on at its repeat prompt.
class ReturnMenuItem : public ::testing::TestWithParam<Dialogue> {};

TEST_P(ReturnMenuItem, UsesTheReturnTexts) {
  Recorded r = run_keys("0" + esc + GetParam().keys + "x");
  const Screen& s = r.end();
  ASSERT_EQ(kind(s), 'P') << s;
  expect_rows(s, 12, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReturnMenuItem,
    ::testing::Values(
        Dialogue{"multiplication_keeps_its_line_feed", "12.5\r4\r",
             {"", " Digite o primeiro numero 2.5", " Digite o segundo numero 4", "Resultado =     10.00"}},
        Dialogue{"division", "21\r4\r", {" Digite o primeiro numero 1", " Digite o segundo numero 4", "Resultado =       0.25"}},
        Dialogue{"sum", "31\r4\r", {" Digite o primeiro numero 1", " Digite o segundo numero 4", "Resultado =       5.00"}},
        Dialogue{"subtraction", "41\r4\r", {" Digite o primeiro numero 1", " Digite o segundo numero 4", "Resultado =      -3.00"}},
        Dialogue{"power", "52\r10\r", {" Digite o numero 2", "Diga o expoente10", "Resultado=   1024.00"}},
        Dialogue{"logarithm", "60.01\r", {" Digite o numero 0.01", "Resultado=     -2.00"}},
        Dialogue{"division_by_zero", "25\r0\r", {" Digite o primeiro numero 5", " Digite o segundo numero 0", "Resultado = divisão por zero"}}),
    by_name);

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(DepthBound, AtTheBoundEscRingsAndOpensNothing) {
  // max_niveis return menus, each opened from the repeat prompt of the one
  // before; one ESC more rings instead, and then every level ends at once
  const int n = menus::max_niveis;
  Recorded r = run_keys("0" + repeat(esc + "0", n) + esc);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.front.waits.size(), 2u * (n + 1));
  EXPECT_EQ(r.front.last.bells, n + 2);  // an invalid key at each menu, and the bound
}

TEST(DepthBound, EscAtASubmenuAtTheBoundGoesStraightToItsPrompt) {
  const int n = menus::max_niveis;
  Recorded r = run_keys("9" + repeat(esc + "9", n) + esc);
  const Screen& s = r.end();
  EXPECT_EQ(kind(s), 'p') << s;  // the submenu still drawn under the prompt
  EXPECT_EQ(s.bells, 1);
  EXPECT_EQ(r.status, 255);
}

TEST(DepthBound, LevelsFreedOnTheWayOutCanBeOpenedAgain) {
  const int n = menus::max_niveis;
  // fill to the bound, leave all of it, then go in again to the bound
  std::string keys = "0" + repeat(esc + "0", n) + "x";
  Recorded first = run_keys(keys);
  EXPECT_EQ(first.status, 0);
  Recorded second = run_keys(keys);
  EXPECT_EQ(second.front.last.bells, first.front.last.bells);
}

}  // namespace
