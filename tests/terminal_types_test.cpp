// Terminals the program has no description of, and the locales it meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tmux_terminal.h"

namespace {

using namespace end_to_end;

// Terminals without a description the program can use: TERM unset, empty
// or unknown to terminfo, drawn with the ANSI controls; dumb, written as
// lines; and sizes in the environment that are none.
struct Undescribed {
  const char* name;
  const char* environment;
  bool as_lines;
};
void PrintTo(const Undescribed& p, std::ostream* out) { *out << p.name; }

class WithoutDescription : public Terminal, public ::testing::WithParamInterface<Undescribed> {};

TEST_P(WithoutDescription, IsStillATerminal) {
  start(80, 25, GetParam().environment + std::string(" LC_ALL=C.UTF-8"));
  // the menu, before any key
  Rows menu = menu_view();
  if (GetParam().as_lines) {
    ASSERT_TRUE(until("the menu as lines", [&] {
      Rows got = capture(true);
      return std::search(got.begin(), got.end(), menu.begin(), menu.begin() + 11) != got.end();
    }));
  } else {
    ASSERT_TRUE(until_screen(menu, Place{1, 12}));
  }
  press({"1"});
  type("2,5");
  press({"Enter"});
  type("4");
  press({"Enter"});
  EXPECT_TRUE(until("the product", [&] {
    Rows got = capture(true);
    return std::find(got.begin(), got.end(), " Resultado=     10.00") != got.end();
  }));
  press({"C-c"});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), "255");
  EXPECT_TRUE(modes_as_before());
}

INSTANTIATE_TEST_SUITE_P(Types, WithoutDescription,
                         ::testing::Values(Undescribed{"unset", "-u TERM", false},
                                           Undescribed{"empty", "TERM=", false},
                                           Undescribed{"unknown", "TERM=unknown-xyz", false},
                                           Undescribed{"dumb", "TERM=dumb", true},
                                           Undescribed{"absurd_size", "TERM=screen LINES=0 COLUMNS=-7", false},
                                           Undescribed{"huge_size", "TERM=screen LINES=99999999 COLUMNS=3", false}),
                         by_name);

// The locale as env sets it, and the title row it gives on the terminal and
// through a pipe.
struct Locale {
  const char* name;
  const char* environment;
  const char* title;
};
void PrintTo(const Locale& p, std::ostream* out) { *out << p.name; }

const char* const accented = "                    Escolha a operação";
const char* const plain_ascii = "                    Escolha a operacao";

const Locale locales[] = {
    {"none_set", "-u LC_ALL -u LANG -u LC_CTYPE", accented},
    {"lang_c", "-u LC_ALL -u LC_CTYPE LANG=C", accented},
    {"lc_ctype_posix", "-u LC_ALL -u LANG LC_CTYPE=POSIX", accented},
    // the user asks for plain ASCII by name: base letters, not question marks
    {"lc_all_c_forced", "LC_ALL=C", plain_ascii},
};

class Locales : public Terminal, public ::testing::WithParamInterface<Locale> {};

TEST_P(Locales, ShowTheAccentsOrTheirBaseLetters) {
  start(80, 25, GetParam().environment);
  EXPECT_TRUE(until_row(1, GetParam().title));
  Output piped = run({"sh", "-c", std::string("printf x | env ") + GetParam().environment + " " + program});
  EXPECT_EQ(piped.text.substr(0, piped.text.find('\n')), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Environments, Locales, ::testing::ValuesIn(locales),
                         by_name);

}  // namespace
