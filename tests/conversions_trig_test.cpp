// The conversions and trigonometric submenus.
#include <gtest/gtest.h>

#include <string>

#include "calc/conversoes.h"
#include "calc/trigonometria.h"
#include "harness.h"

namespace {

using console::Screen;

// The rows of a submenu's screen at its first wait, then the cursor on row 9.
void expect_drawn(const std::string& key, const std::vector<const char*>& rows) {
  Recorded r = run_keys(key);
  const Screen& s = r.end();
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(s.row_text(static_cast<int>(i) + 1), latin1(rows[i])) << s;
  EXPECT_EQ(s.row_text(15), std::string(29, ' ') + " ESC - Voltar ao menu inicial");
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.cursor_row(), 9);
}

TEST(Submenus, AreDrawnAsTheirTextsSay) {
  expect_drawn("8", {"                      Escolha a operaçao", "", "....... 1 - Decimal p/a Binário",
                     "....... 2 - Decimal  p/a Hexadecimal", "....... 3 - Decimal p/a Octadecimal",
                     "........4 - Binário p/a Decimal"});
  expect_drawn("7", {"                          Escolha a operaçao", "", "....... 1 - Seno", "....... 2 - Cosseno",
                     "....... 3 - Tangente", "....... 4 - Cotangente", "....... 5 - Cossecante",
                     "....... 6 - Secante"});
}

TEST(Submenus, KeysBeyondTheirItemsGoStraightToTheRepeatPrompt) {
  for (const char* keys : {"85", "80", "8a", "87", "70", "7z"}) {
    Recorded r = run_keys(keys);
    const Screen& s = r.end();
    EXPECT_EQ(s.cursor_column(), 24) << keys;
    EXPECT_EQ(s.cursor_row(), 15) << keys;
    EXPECT_EQ(s.row_text(15).substr(0, 22), "     S - nova consulta") << keys;
    EXPECT_EQ(s.bells, 0) << keys;
    EXPECT_EQ(s.row_text(9), "") << keys;
  }
}

TEST(Itoa, WritesEveryRadixInFull) {
  struct Case { short v; const char *bin, *hex, *oct, *dec; };
  const Case cases[] = {
      {10, "1010", "a", "12", "10"},
      {255, "11111111", "ff", "377", "255"},
      {0, "0", "0", "0", "0"},
      {-1, "1111111111111111", "ffff", "177777", "-1"},
      {512, "1000000000", "200", "1000", "512"},
      {32767, "111111111111111", "7fff", "77777", "32767"},
      {-32768, "1000000000000000", "8000", "100000", "-32768"},
      {-2, "1111111111111110", "fffe", "177776", "-2"},
  };
  for (const Case& c : cases) {
    calc::Digitos b;
    EXPECT_STREQ(calc::itoa(c.v, b, 2), c.bin) << c.v;
    EXPECT_STREQ(calc::itoa(c.v, b, 16), c.hex) << c.v;
    EXPECT_STREQ(calc::itoa(c.v, b, 8), c.oct) << c.v;
    EXPECT_STREQ(calc::itoa(c.v, b, 10), c.dec) << c.v;
  }
}

TEST(Binario, IsTheLow16BitsOfTheNumber) {
  struct Case { const char* s; short v; };
  const Case cases[] = {{"101", 5},  {"000", 0}, {"1", 1}, {"111111111", 511},
                        {"1111111111111111", -1}, {"1000000000000000", -32768},
                        {"11111111111111111", -1}, {"10000000000000000", 0},
                        {"000000000000000000000000000000101", 5}};
  for (const Case& c : cases) EXPECT_EQ(calc::binario(c.s), c.v) << c.s;
}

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

INSTANTIATE_TEST_SUITE_P(
    Trigonometry, SubmenuItem,
    ::testing::Values(
        Dialogue{"sine_of_90_radians", "7190\r", {" Digite o numero 90", " Resultado =0.893997"}},
        Dialogue{"cotangent_of_zero", "740\r", {" Digite o numero 0", " Resultado = divisão por zero"}},
        Dialogue{"cosecant_of_zero", "750\r", {" Digite o numero 0", " Resultado = divisão por zero"}},
        Dialogue{"secant_of_zero", "760\r", {" Digite o numero 0", " Resultado =1.000000"}},
        Dialogue{"angle_asked_again", "72pi\r1\r", {" Valor inválido, digite o numero (um inteiro): 1", " Resultado =0.540302"}}),
    by_name);

TEST(Trigonometry, SixFunctionsAtTheAnglesThatMatter) {
  struct Case { short angle; const char* values[6]; };
  const Case cases[] = {
      {0, {"0.000000", "1.000000", "0.000000", nullptr, nullptr, "1.000000"}},
      {1, {"0.841471", "0.540302", "1.557408", "0.642093", "1.188395", "1.850816"}},
      {90, {"0.893997", "-0.448074", "-1.995200", "-0.501203", "1.118572", "-2.231776"}},
      {-1, {"-0.841471", "0.540302", "-1.557408", "-0.642093", "-1.188395", "1.850816"}},
  };
  for (const Case& c : cases)
    for (int f = 0; f < 6; ++f) {
      calc::Resultado<double> r = calc::trigonometrica(f, c.angle);
      if (!c.values[f]) {
        EXPECT_STREQ(r.falha, latin1("divisão por zero").c_str()) << c.angle << ' ' << f;
        continue;
      }
      ASSERT_EQ(r.falha, nullptr);
      char text[32];
      std::snprintf(text, sizeof text, "%f", r.valor);
      EXPECT_STREQ(text, c.values[f]) << c.angle << ' ' << f;
    }
}

}  // namespace
