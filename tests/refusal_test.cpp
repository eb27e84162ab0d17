// Refused entries keep the layout: after any number of them at a prompt,
// every screen equals the one a right first entry gives, but for the
// prompt's own row, which says what is wanted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using console::Screen;

// A prompt: the keys that reach it, the entry it accepts and the keys after
// it, the prompt's row on the screen that shows the refusal, and that row
// once the right entry follows the refusal.
struct Prompt {
  const char* name;
  std::string before, entry, after;
  int row;
  const char* refused_row;
};
void PrintTo(const Prompt& p, std::ostream* out) { *out << p.name; }

// The rows of a and b that differ, and whether the cursors stand alike.
std::vector<int> differing_rows(const Screen& a, const Screen& b) {
  std::vector<int> rows;
  for (int r = 1; r <= Screen::view_rows; ++r)
    if (a.row_text(r) != b.row_text(r)) rows.push_back(r);
  if (a.cursor_column() != b.cursor_column() || a.cursor_row() != b.cursor_row() || a.top() != b.top())
    rows.push_back(0);
  return rows;
}

class Refusals : public ::testing::TestWithParam<Prompt> {};

TEST_P(Refusals, LeaveEveryRowButThePromptsAsARightFirstEntry) {
  const Prompt& p = GetParam();
  // one refusal each: words, a fraction where an integer goes, a number
  // with text after it, a line long enough to wrap twice
  const std::vector<std::string> refused = {"abc\r", "1.5x\r", "12abc\r", std::string(170, 'z') + "\r"};
  Recorded right = run_keys(p.before + p.entry + p.after);
  std::string bad;
  for (const std::string& r : refused) bad += r;
  Recorded wrong = run_keys(p.before + bad + p.entry + p.after);

  ASSERT_EQ(wrong.front.pages.size(), right.front.pages.size());
  std::vector<const Screen*> got, want;
  for (std::size_t i = 0; i < right.front.pages.size(); ++i) {
    got.push_back(&wrong.front.pages[i]);
    want.push_back(&right.front.pages[i]);
  }
  got.push_back(&wrong.end());
  want.push_back(&right.end());
  bool shown = false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    std::vector<int> rows = differing_rows(*got[i], *want[i]);
    if (rows.empty()) continue;
    shown = true;
    ASSERT_EQ(rows, std::vector<int>{p.row}) << "refused:\n" << *got[i] << "right first:\n" << *want[i];
    EXPECT_EQ(got[i]->row_text(p.row), latin1(p.refused_row));
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(wrong.front.last.bells, right.front.last.bells + static_cast<long>(refused.size()));
}

const std::string esc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, Refusals,
    ::testing::Values(
        Prompt{"first_real", "1", "2,5\r", "4\rx", 13,
               " Valor inválido, digite o primeiro numero (por exemplo 2,5): 2,5"},
        Prompt{"second_real", "12\r", "4\r", "x", 14, " Valor inválido, digite o segundo numero (por exemplo 2,5): 4"},
        Prompt{"real_in_the_return_menu", "0" + esc + "3", "1\r", "2\rxx", 12,
               " Valor inválido, digite o primeiro numero (por exemplo 2,5): 1"},
        Prompt{"exponent", "52\r", "3\r", "x", 14, " Valor inválido, diga o expoente (um inteiro): 3"},
        Prompt{"angle", "71", "1\r", "xx", 9, " Valor inválido, digite o numero (um inteiro): 1"},
        Prompt{"binary_word", "84", "101\r", "xx", 9, " Valor inválido, digite o numero (só 0 e 1): 101"},
        Prompt{"factorial", "91", "5\r", "xx", 9, " Valor inválido, digite o numero (um inteiro): 5"},
        // the prompt ends in a line feed: the refusal too, and the entry goes below it
        Prompt{"progression_term_number", "942\r3\r", "5\r", "xx", 13,
               " Valor inválido, diga quantos termos(n) (um inteiro):"},
        Prompt{"matrix_dimensions_of_a", "93", "1 2\r", "3\r4\r2 1\r5\r6\rxx", 1,
               " Valor inválido, a matriz a pode ter até 10 linhas e 10 colunas: 1 2"},
        Prompt{"matrix_dimensions_of_b", "931 2\r3\r4\r", "2 1\r", "5\r6\rxx", 6,
               " Valor inválido, a matriz b precisa de 2 linhas e até 10 colunas: 2 1"},
        // the next element's prompt stays on the row below
        Prompt{"matrix_element", "932 2\r1\r", "2\r", "3\r4\r2 2\r1\r0\r0\r1\rxx", 5,
               " Valor inválido, A[1,2] (um inteiro):   2"}),
    by_name);

TEST(Refusal, ANumberTypedAheadThatIsRefusedIsAskedForInItsOwnPlace) {
  Recorded r = run_keys("14 x\r3\rx");
  expect_rows(r.end(), 13,
              {" Digite o primeiro numero 4 x", " Valor inválido, digite o segundo numero (por exemplo 2,5): 3",
               " Resultado=     12.00"});
}

TEST(Refusal, DimensionsAboveTenAndRowsThatDoNotMatchAreRefused) {
  for (const char* dims : {"11 2\r", "2 11\r", "1 x\r"}) {
    Recorded r = run_keys("93" + std::string(dims) + "1 1\r7\r1 1\r6\rxx");
    const Screen& input = r.front.pages.at(r.front.pages.size() - 3);
    EXPECT_EQ(input.row_text(1),
              latin1(" Valor inválido, a matriz a pode ter até 10 linhas e 10 colunas: 1 1"))
        << readable(dims) << '\n' << input;
  }
  Recorded b = run_keys("931 2\r1\r1\r3 1\r2 1\r5\r6\rxx");
  EXPECT_EQ(b.wait(b.front.waits.size() - 2).row_text(2), "11");
}

}  // namespace
