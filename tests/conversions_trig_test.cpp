// The conversions and trigonometric submenus and their items' dialogues
// (the computations are in calc_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

using console::Screen;

// The rows of a submenu's screen at its first wait, then the cursor on row 9.
void expect_drawn(const std::string& key, const std::vector<const char*>& rows) {
  // The one key opens the submenu and is then used up, so the last wait that end() returns is also
  // the submenu's first.
  Recorded r = run_keys(key);
  const Screen& s = r.end();
  // Screen rows count from 1 and hold Latin-1, hence the i + 1 and the conversion of the UTF-8
  // literals.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(s.row_text(static_cast<int>(i) + 1), latin1(rows[i])) << s;
  EXPECT_EQ(s.row_text(15), std::string(29, ' ') + " ESC - Voltar ao menu inicial");
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.cursor_row(), 9);
}

// Rows are compared exactly, so the double space in item 2 and the eight dots before item 4 of the
// conversions are part of the expected text.
TEST(Submenus, AreDrawnAsTheirTextsSay) {
  expect_drawn("8", {"                      Escolha a operaçao", "", "....... 1 - Decimal p/a Binário",
                     "....... 2 - Decimal  p/a Hexadecimal", "....... 3 - Decimal p/a Octadecimal",
                     "........4 - Binário p/a Decimal"});
  expect_drawn("7", {"                          Escolha a operaçao", "", "....... 1 - Seno", "....... 2 - Cosseno",
                     "....... 3 - Tangente", "....... 4 - Cotangente", "....... 5 - Cossecante",
                     "....... 6 - Secante"});
}

// The first character picks the submenu and the second is a key it has no item for: 7 is beyond
// the conversions' 1 to 4, and 0 is below both ranges.
TEST(Submenus, KeysBeyondTheirItemsGoStraightToTheRepeatPrompt) {
  for (const char* keys : {"85", "80", "8a", "87", "70", "7z"}) {
    Recorded r = run_keys(keys);
    const Screen& s = r.end();
    EXPECT_EQ(s.cursor_column(), 24) << keys;
    EXPECT_EQ(s.cursor_row(), 15) << keys;
    // Five spaces and the 17 characters of the prompt make 22; what follows on the row is not
    // compared.
    EXPECT_EQ(s.row_text(15).substr(0, 22), "     S - nova consulta") << keys;
    EXPECT_EQ(s.bells, 0) << keys;
    // An item's dialogue starts on row 9, so an empty row shows that none began.
    EXPECT_EQ(s.row_text(9), "") << keys;
  }
}

// Keys read as submenu, item, then the typed number: "8110\r" is 8, 1 and 10 with Enter. Negative
// numbers appear as 16-bit two's complement, so -1 is sixteen ones, or 177777 in octal, and
// sixteen ones read back as -1. After s the submenu is already open, so the second run starts with
// 4, not 84.
INSTANTIATE_TEST_SUITE_P(
    Conversions, SubmenuItem,
    ::testing::Values(
        Dialogue{"binary", "8110\r", {" Digite o numero 10", "", "O numero 10 em binario é: 1010"}},
        Dialogue{"hexadecimal", "82255\r", {" Digite o numero 255", "", "O numero 255 em hexadecimal é: ff"}},
        Dialogue{"octal", "83-1\r", {" Digite o numero -1", "", "O numero -1 em octadecimal é: 177777"}},
        Dialogue{"negative_binary_in_full", "81-1\r", {" Digite o numero -1", "", "O numero -1 em binario é: 1111111111111111"}},
        Dialogue{"binary_to_decimal", "84101\r", {" Digite o numero 101", "", "O número decimal 5"}},
        Dialogue{"sixteen_ones", "841111111111111111\r", {" Digite o numero 1111111111111111", "", "O número decimal -1"}},
        Dialogue{"other_characters_are_asked_again", "8412\r110\r",
             {" Valor inválido, digite o numero (só 0 e 1): 110", "", "O número decimal 6"}},
        Dialogue{"letters_are_not_bits_either", "84a0\r10\r",
             {" Valor inválido, digite o numero (só 0 e 1): 10", "", "O número decimal 2"}},
        // each run starts from 0 again
        Dialogue{"twice_with_s_between", "84101\rs4101\r", {" Digite o numero 101", "", "O número decimal 5"}},
        Dialogue{"end_of_input", "84\x1a", {" Digite o numero", " Fim da entrada: não dá mais para digitar números nesta sessão.", " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."}}),
    by_name);

// Angles are whole radians, so 90 gives 0.893997 and not 1. At 0 the sine is 0, which leaves
// cotangent and cosecant undefined, while the secant is 1/1.
INSTANTIATE_TEST_SUITE_P(
    Trigonometry, SubmenuItem,
    ::testing::Values(
        Dialogue{"sine_of_90_radians", "7190\r", {" Digite o numero 90", " Resultado =0.893997"}},
        Dialogue{"cotangent_of_zero", "740\r", {" Digite o numero 0", " Resultado = divisão por zero"}},
        Dialogue{"cosecant_of_zero", "750\r", {" Digite o numero 0", " Resultado = divisão por zero"}},
        Dialogue{"secant_of_zero", "760\r", {" Digite o numero 0", " Resultado =1.000000"}},
        Dialogue{"angle_asked_again", "72pi\r1\r", {" Valor inválido, digite o numero (um inteiro): 1", " Resultado =0.540302"}}),
    by_name);

}  // namespace
