// The start-up main menu and its arithmetic items, as the user sees them.
#include <gtest/gtest.h>

#include <regex>

#include "harness.h"
#include "main_menu_rows.h"

namespace {

using console::Screen;

// Rows and columns count from 1 here, while the array counts from 0, so row r is held against
// entry r - 1. The array is UTF-8 and goes through latin1() before it is compared with the
// screen's text.
void expect_main_menu(const Screen& s) {
  for (int r = 1; r <= 11; ++r) EXPECT_EQ(s.row_text(r), latin1(main_menu_rows[r - 1])) << "row " << r;
  // The 49 blanks put the author's first letter at column 50.
  EXPECT_EQ(s.row_text(24), std::string(49, ' ') + "Autor:Equipe Calculadora");
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.cursor_row(), 12);
}

// Column is where the prompt's leading blank stands, not its S. With column 10 the 18 characters
// fill columns 10 to 27, the trailing blank takes 28 and the cursor waits at 29, which is column +
// 19. A row shorter than column - 1 characters makes substr throw, which also fails the test.
void expect_repeat_prompt(const Screen& s, int column, int row) {
  // the trailing blank shows as the cursor one column further
  EXPECT_EQ(s.row_text(row).substr(static_cast<std::size_t>(column - 1)), " S - nova consulta") << s;
  EXPECT_EQ(s.cursor_column(), column + 19);
  EXPECT_EQ(s.cursor_row(), row);
}

// With no keys at all, the first wait is also the one that ends the run, so wait(0) holds the menu
// as first drawn.
TEST(MainMenu, IsDrawnWithTheCursorBelowTheLastItem) {
  Recorded r = run_keys("");
  expect_main_menu(r.wait(0));
  EXPECT_EQ(r.status, 255);  // the keys ran out
}

TEST(MainMenu, AnUnrecognisedKeyRingsAndSaysSoOnRow12) {
  // Each key gets a run of its own, so a bell or message from one cannot count for the next. S is
  // among them because it means nothing at the menu either.
  for (char key : std::string("0a\r\x1b" "S")) {
    Recorded r = run_keys(std::string(1, key) + "x");
    // Waits count from 0: wait(0) is the menu, wait(1) the repeat prompt after the bad key. The x
    // then answers that prompt with something other than s, which ends the program with status 0.
    const Screen& s = r.wait(1);
    // The key goes out as its number because Enter and ESC would not be readable in a failure
    // message.
    EXPECT_EQ(s.bells, 1) << int(key);
    EXPECT_EQ(s.row_text(12), latin1("Numero Inválido")) << int(key);
    expect_repeat_prompt(s, 10, 18);
    EXPECT_EQ(r.status, 0);
  }
}

TEST(MainMenu, OnlyLowerCaseSDrawsTheMenuAgain) {
  // The keys go in pairs, a refused item and an answer to the prompt. Lower-case s leads to
  // wait(2), the menu again; capital S ends the run after the fourth key.
  Recorded again = run_keys("0s0S");
  expect_main_menu(again.wait(2));
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.front.keys_read(), 4u);
  EXPECT_TRUE(again.front.last.blank());  // the repeat prompt clears the screen before the end
}

TEST(MainMenu, AfterASubmenuItsRepeatPromptComesBack) {
  for (char key : {'7', '8', '9'}) {
    // The first key enters the submenu, and what follows has to lead back out of it to the main
    // menu's own prompt, the last screen looked at here.
    Recorded r = run_keys(std::string(1, key) + "0xx");
    expect_repeat_prompt(r.end(), 10, 18);
    EXPECT_EQ(r.end().bells, 0);
    EXPECT_EQ(r.status, 0);
  }
}

// An item from the start-up menu: its rows from 13 on at the repeat prompt.
class StartUpItem : public ::testing::TestWithParam<Dialogue> {};

// The first character of keys picks the item and the rest answers its questions; the added x is
// for the repeat prompt. Row 12, where a refused menu key gets its message, has to stay empty. The
// prompt stands at row 18 whatever the dialogue, so a case belongs here only if its rows end above
// that.
TEST_P(StartUpItem, ShowsItsPromptsAndResult) {
  Recorded r = run_keys(GetParam().keys + "x");
  const Screen& s = r.end();
  expect_rows(s, 13, GetParam().rows);
  EXPECT_EQ(s.row_text(12), "");
  expect_repeat_prompt(s, 10, 18);
  EXPECT_EQ(r.status, 0);
}

// Read "12.5\r4\r" as item 1, then 2.5 and 4. Results are padded to ten columns but never cut, as
// the 1048576 squared case shows. An operand is held in single precision: near 123456789 such
// numbers lie 8 apart, so it comes out as 123456792, and 1e39 is beyond the range and asked again.
// In "44 1\r" item 4 finds both numbers on one line, so the second question is answered without a
// wait and the result follows it on the same row.
INSTANTIATE_TEST_SUITE_P(
    Texts, StartUpItem,
    ::testing::Values(
        Dialogue{"multiplication", "12.5\r4\r",
             {" Digite o primeiro numero 2.5", " Digite o segundo numero 4", " Resultado=     10.00"}},
        Dialogue{"division", "21\r3\r",
             {" Digite o primeiro numero 1", " Digite o segundo numero 3", " Resultado =       0.33"}},
        Dialogue{"sum", "3-1.5\r1e2\r",
             {" Digite o primeiro numero -1.5", " Digite o segundo numero 1e2", " Resultado =      98.50"}},
        Dialogue{"subtraction", "47\r10\r",
             {" Digite o primeiro numero 7", " Digite o segundo numero 10", " Resultado =      -3.00"}},
        Dialogue{"power", "52\r-2\r", {" Digite o numero 2", "Diga o expoente-2", " Resultado=      0.25"}},
        Dialogue{"power_zero_exponent", "57\r0\r", {" Digite o numero 7", "Diga o expoente0", " Resultado=      1.00"}},
        Dialogue{"logarithm", "61000\r", {" Digite o numero 1000", " Resultado=      3.00"}},
        Dialogue{"single_precision_operand", "3123456789\r0\r",
             {" Digite o primeiro numero 123456789", " Digite o segundo numero 0",
              " Resultado = 123456792.00"}},
        Dialogue{"wide_result_in_full", "11048576\r1048576\r",
             {" Digite o primeiro numero 1048576", " Digite o segundo numero 1048576",
              " Resultado=1099511627776.00"}},
        Dialogue{"negative_zero_result", "1-0\r5\r",
             {" Digite o primeiro numero -0", " Digite o segundo numero 5", " Resultado=      0.00"}},
        Dialogue{"division_by_zero", "21\r0\r",
             {" Digite o primeiro numero 1", " Digite o segundo numero 0", " Resultado = divisão por zero"}},
        Dialogue{"zero_to_a_negative_power", "50\r-1\r",
             {" Digite o numero 0", "Diga o expoente-1", " Resultado= divisão por zero"}},
        Dialogue{"zero_to_the_zero", "50\r0\r", {" Digite o numero 0", "Diga o expoente0", " Resultado=      1.00"}},
        Dialogue{"power_too_large", "510\r400\r",
             {" Digite o numero 10", "Diga o expoente400", " Resultado= valor grande demais"}},
        Dialogue{"logarithm_of_zero", "60\r", {" Digite o numero 0", " Resultado= indefinido"}},
        Dialogue{"logarithm_of_a_negative", "6-5\r", {" Digite o numero -5", " Resultado= indefinido"}},
        Dialogue{"decimal_comma", "12,5\r4\r",
             {" Digite o primeiro numero 2,5", " Digite o segundo numero 4", " Resultado=     10.00"}},
        Dialogue{"not_a_number_is_asked_again_in_its_place", "1abc\r2\r3 \r",
             {" Valor inválido, digite o primeiro numero (por exemplo 2,5): 2",
              " Digite o segundo numero 3", " Resultado=      6.00"}},
        Dialogue{"infinite_real_is_asked_again", "61e39\r100\r",
             {" Valor inválido, digite o numero (por exemplo 2,5): 100", " Resultado=      2.00"}},
        Dialogue{"trailing_text_is_not_a_number", "112abc\r12\r2\r",
             {" Valor inválido, digite o primeiro numero (por exemplo 2,5): 12",
              " Digite o segundo numero 2", " Resultado=     24.00"}},
        Dialogue{"numbers_typed_ahead_on_one_line", "44 1\r",
             {" Digite o primeiro numero 4 1", " Digite o segundo numero  Resultado =       3.00"}},
        Dialogue{"end_of_input", "2\x1a", {" Digite o primeiro numero", " Fim da entrada: não dá mais para digitar números nesta sessão.", " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."}},
        // what was typed before the end is taken, and the next prompt has its own row
        Dialogue{"text_before_the_end_of_input", "13\x1a",
             {" Digite o primeiro numero 3", " Digite o segundo numero",
              " Fim da entrada: não dá mais para digitar números nesta sessão.",
              " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."}},
        Dialogue{"refused_text_before_the_end_of_input", "1abc\x04",
             {" Valor inválido, digite o primeiro numero (por exemplo 2,5):",
              " Fim da entrada: não dá mais para digitar números nesta sessão.",
              " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."}},
        Dialogue{"exponent_refuses_a_fraction", "52\r1.5\r3\r",
             {" Digite o numero 2", " Valor inválido, diga o expoente (um inteiro): 3",
              " Resultado=      8.00"}}),
    by_name);

// An item whose rows reach the prompt's row keeps them whole: the prompt
// goes on the row after its last.
const std::string last_of_a_long_line = std::string(65, ' ') + "3";
// Kept apart from StartUpItem because the prompt's row depends on the case here instead of being
// fixed at 18.
class StartUpItemReachingThePrompt : public ::testing::TestWithParam<Dialogue> {};

TEST_P(StartUpItemReachingThePrompt, KeepsEveryRowAndPromptsBelowIt) {
  Recorded r = run_keys(GetParam().keys + "x");
  const Screen& s = r.end();
  expect_rows(s, 13, GetParam().rows);
  // Six rows from row 13 on end at row 18, so the prompt is expected at 13 + 6 = 19. A case must
  // therefore list every row, the empty ones included.
  expect_repeat_prompt(s, 10, 13 + static_cast<int>(GetParam().rows.size()));
}

// In the long line, the question and its blank take 25 columns and the 280 typed blanks follow, so
// the 3 comes after 305 characters. That is three full rows of 80 and 65 more, hence the 65 blanks
// before it in the fourth row. In the other case three bare Enters are passed over until a number
// comes.
INSTANTIATE_TEST_SUITE_P(
    Texts, StartUpItemReachingThePrompt,
    ::testing::Values(
        Dialogue{"empty_lines_before_a_number", "1\r\r\r2,5\r4\r",
                 {" Digite o primeiro numero", "", "", "2,5", " Digite o segundo numero 4",
                  " Resultado=     10.00"}},
        // the answer to the second question takes four rows
        Dialogue{"a_long_line", "12\r" + std::string(280, ' ') + "3\r",
                 {" Digite o primeiro numero 2", " Digite o segundo numero", "", "", last_of_a_long_line.c_str(),
                  " Resultado=      6.00"}}),
    by_name);

// The result is 11 characters of label, 301 digits and ".00", 315 in all, which fills rows 15 to
// 17 and part of 18. The rows are joined again before matching. Only the leading 1 is fixed, since
// a double near 10 to the 300th is not exactly that power and its later digits need not be zeros.
TEST(StartUpItemReachingThePrompt, APowerOfFourRowsKeepsAllItsDigits) {
  Recorded r = run_keys("510\r300\rx");
  const Screen& s = r.end();
  std::string result;
  for (int row = 15; row <= 18; ++row) result += s.row_text(row);
  EXPECT_TRUE(std::regex_match(result, std::regex(" Resultado=1[0-9]{300}\\.00"))) << s;
  expect_repeat_prompt(s, 10, 19);
}

}  // namespace
