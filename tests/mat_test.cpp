// The mathematical-functions submenu: its screen and its items' dialogues,
// the matrix product's among them (the computations are in calc_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"

namespace {

using console::Screen;

// The 9 is the only key, so the run stops at the submenu's first wait and end() shows it
// untouched.
TEST(Mat, DrawsItsItemsAndWaitsOnRow9) {
  Recorded r = run_keys("9");
  const Screen& s = r.end();
  const char* rows[] = {"                 Escolha a operaçao", "", " 1- Fatorial", " 2- Fibonacci",
                        " 3- Multiplicação de matrizes", " 4- Progressão Aritmética",
                        " 5- Progressão Geométrica"};
  // The 7 is the length of rows, and the two have to change together.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.row_text(i + 1), latin1(rows[i])) << s;
  EXPECT_EQ(s.row_text(19), std::string(29, ' ') + " ESC - Voltar ao menu inicial");
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.cursor_row(), 9);
}

// The first 9 opens this submenu and the second digit picks the item, so "942\r3\r5\r" is item 4
// with 2, 3 and 5: the fifth term is 2 + 4 * 3 = 14. The geometric item gives 3 * 2 * 2 * 2 = 24
// for its fourth term. With ratio 0 and term 0 the exponent is -1, hence the division by zero.
INSTANTIATE_TEST_SUITE_P(
    MathematicalFunctions, SubmenuItem,
    ::testing::Values(
        Dialogue{"factorial", "915\r", {" Digite o numero 5", "", "O fatorial de 5 é 120"}},
        Dialogue{"factorial_of_a_negative", "91-3\r", {" Digite o numero -3", "", "O fatorial de -3 é 1"}},
        Dialogue{"fibonacci", "9210\r", {" Digite o numero 10", "", " Fibonacci 55"}},
        Dialogue{"fibonacci_of_minus_one_at_once", "92-1\r", {" Digite o numero -1", "", " Fibonacci 1762"}},
        Dialogue{"arithmetic", "942\r3\r5\r",
             {" Diga o primeiro valor(a1)", "2", " Diga a razão(r)", "3", "Diga quantos termos(n)", "5",
              "Resultado 14"}},
        Dialogue{"geometric", "953\r2\r4\r",
             {" Diga o primeiro valor(a1)", "3", " Diga a razão(q)", "2", "Diga quantos termos(n)", "4",
              "Resultado 24"}},
        Dialogue{"geometric_division_by_zero", "951\r0\r0\r",
             {" Diga o primeiro valor(a1)", "1", " Diga a razão(q)", "0", "Diga quantos termos(n)", "0",
              "Resultado divisão por zero"}},
        Dialogue{"number_asked_again", "91x\r4\r",
             {" Valor inválido, digite o numero (um inteiro): 4", "", "O fatorial de 4 é 24"}},
        Dialogue{"end_of_input", "94\x1a", {" Diga o primeiro valor(a1)", "", " Fim da entrada: não dá mais para digitar números nesta sessão.", " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."}}),
    by_name);

// A matrix product: the keys after "93", and the result rows from row 1.
struct Product {
  const char* name;
  std::string keys;
  // An empty string at the end checks that nothing is printed below the last result row.
  std::vector<std::string> rows;
};

// GoogleTest finds this by the argument's type and prints the name in place of the object's raw
// bytes.
void PrintTo(const Product& p, std::ostream* out) { *out << p.name; }

class MatrixProduct : public ::testing::TestWithParam<Product> {};

// The two x keys answer the submenu's repeat prompt and then the main menu's. The result is still
// on the screen at the first of these, the last wait but one, hence size() - 2.
TEST_P(MatrixProduct, PrintsEachRowOfTheResult) {
  Recorded r = run_keys("93" + GetParam().keys + "xx");
  const Screen& s = r.wait(r.front.waits.size() - 2);
  // A case with too many or too few keys would most likely leave the cursor elsewhere, so this
  // stops it before the rows are compared.
  ASSERT_EQ(s.cursor_row(), 19) << s;
  EXPECT_EQ(s.row_text(1), " A matriz resultante") << s;
  for (std::size_t i = 0; i < GetParam().rows.size(); ++i)
    EXPECT_EQ(s.row_text(2 + static_cast<int>(i)), GetParam().rows[i]) << s;
}

// Lays values out as tabs do on a screen with stops every 8 columns: after "19" the length 2 is
// rounded up to 8 and 22 follows. A value that ends exactly on a stop would get no gap, so values
// must stay under 8 characters.
std::string tabbed(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) {
    if (!out.empty()) out.resize(((out.size() + 7) / 8) * 8, ' ');
    out += std::to_string(v);
  }
  return out;
}

// Gives the ten elements 1 to 10, each with its own Enter.
std::string ones_to_ten() {
  std::string keys;
  for (int i = 1; i <= 10; ++i) keys += std::to_string(i) + "\r";
  return keys;
}

// Keys are the size of a, its elements row by row, then the same for b. In the first case 1 * 5 +
// 2 * 7 = 19. Elements wrap at 16 bits: 200 * 200 = 40000 shows as 40000 - 65536 = -25536. Sizes
// of 1 by -3 and -2 by 4 ask for no elements and give one row of four zeros.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MatrixProduct,
    ::testing::Values(
        Product{"two_by_two", "2 2\r1\r2\r3\r4\r2 2\r5\r6\r7\r8\r", {tabbed({19, 22}), tabbed({43, 50}), ""}},
        Product{"two_by_three_times_three_by_two", "2 3\r1\r2\r3\r4\r5\r6\r3 2\r1\r0\r0\r1\r1\r1\r",
                {tabbed({4, 5}), tabbed({10, 11}), ""}},
        Product{"one_by_two_times_two_by_three", "1 2\r1\r2\r2 3\r1\r2\r3\r4\r5\r6\r", {tabbed({9, 12, 15}), ""}},
        Product{"three_by_one_times_one_by_two", "3 1\r1\r2\r3\r1 2\r4\r5\r",
                {tabbed({4, 5}), tabbed({8, 10}), tabbed({12, 15}), ""}},
        Product{"one_by_one", "1 1\r-7\r1 1\r6\r", {"-42", ""}},
        Product{"wrap_of_256_by_256", "1 1\r256\r1 1\r256\r", {"0"}},
        Product{"wrap_of_200_by_200", "1 1\r200\r1 1\r200\r", {"-25536"}},
        // the tab after the tenth element wraps, so each row leaves an empty one
        Product{"ten_columns", "1 1\r1\r1 10\r" + ones_to_ten(),
                {tabbed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "", ""}},
        Product{"zero_rows_shows_the_heading_alone", "0 2\r2 1\r1\r1\r", {"", ""}},
        Product{"negative_columns_count_as_none", "1 -3\r-2 4\r", {"0       0       0       0", ""}}),
    by_name);

// Ten rows reach past the prompt's own row: the prompt goes below the last.
TEST(MatrixProduct, TenRowsRunBelowThePromptRow) {
  // A column of 1 to 10 times a row of 1 to 10 makes element i, j equal to i * j. Each result row
  // is followed by an empty one, so row i stands at screen row 2i: the ninth at 18, the tenth at
  // 20.
  std::string keys = "93" "10 1\r" + ones_to_ten() + "1 10\r" + ones_to_ten() + "xx";
  Recorded r = run_keys(keys);
  const Screen& s = r.wait(r.front.waits.size() - 2);
  EXPECT_EQ(s.row_text(22), "     S - nova consulta") << s;
  EXPECT_EQ(s.row_text(21), "");
  EXPECT_EQ(s.row_text(20), tabbed({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(s.row_text(19), "");
  EXPECT_EQ(s.row_text(18), tabbed({9, 18, 27, 36, 45, 54, 63, 72, 81, 90}));
}

TEST(MatrixProduct, RefusesDimensionsItCannotHoldOrMultiply) {
  // Sizes 11 by 2 and 2 by 12 are refused for a, then 3 by 1 and 1 by 1 for b, whose rows must
  // equal the 2 columns of a.
  Recorded r = run_keys("93" "11 2\r2 12\r1 2\r3\r4\r3 1\r1 1\r2 1\r5\r6\rxx");
  // the dialogue, as it stood when the result cleared it
  auto page = std::find_if(r.front.pages.begin(), r.front.pages.end(),
                           [](const Screen& s) { return s.row_text(2) == "Matriz 1 x 2"; });
  // Has to come before page is dereferenced, as find_if returns end() when no page matches.
  ASSERT_NE(page, r.front.pages.end());
  const Screen& input = *page;
  // Two refusals in a row leave a single message, with the accepted size after it, so each
  // question still takes one row.
  const char* rows[] = {
      " Valor inválido, a matriz a pode ter até 10 linhas e 10 colunas: 1 2",
      "Matriz 1 x 2",
      " Diga os elementos da matriz a",
      "A[1,1]= 3",
      "A[1,2]= 4",
      " Valor inválido, a matriz b precisa de 2 linhas e até 10 colunas: 2 1",
      "Matriz 2 x 1",
      " Diga os elementos da matriz b",
      "B[1,1]= 5",
      "B[2,1]= 6",
      "",
  };
  for (int i = 0; i < 11; ++i) EXPECT_EQ(input.row_text(i + 1), latin1(rows[i])) << input;
  // The refused sizes leave no trace in the product: 3 * 5 + 4 * 6 = 39.
  EXPECT_EQ(r.wait(r.front.waits.size() - 2).row_text(2), "39");
}

}  // namespace
