// The terminal front end as its users see it, in a real terminal driven
// through tmux: what it draws, the keys it takes, and windows of any size.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tmux_terminal.h"

namespace {

using namespace end_to_end;

TEST_F(Terminal, DrawsTheMenuInUtf8AndMultipliesUnderItsPathAsTitle) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  EXPECT_TRUE(until_title(program_path()));

  press({"1"});
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero"));
  type("2.5");
  press({"Enter"});
  ASSERT_TRUE(until_row(14, " Digite o segundo numero"));
  type("4");
  press({"Enter"});
  EXPECT_TRUE(until_screen(menu_view({{13, " Digite o primeiro numero 2.5"},
                                      {14, " Digite o segundo numero 4"},
                                      {15, " Resultado=     10.00"},
                                      {18, repeat_prompt}}),
                           Place{29, 18}));
}

class EndOfInput : public Terminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndOfInput, AtANumberSaysWhatHappenedAndWhatIsLeft) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"1", GetParam()});
  const Rows ended = menu_view({{13, " Digite o primeiro numero"},
                                {14, " Fim da entrada: não dá mais para digitar números nesta sessão."},
                                {15, " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."},
                                {18, repeat_prompt}});
  ASSERT_TRUE(until_screen(ended, Place{29, 18}));
  // the menus still answer, and every number read finds the end at once
  press({"s", "3"});
  EXPECT_TRUE(until_screen(ended, Place{29, 18}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EndOfInput, ::testing::Values("C-z", "C-d"),
                         [](const auto& key) { return std::string(key.param) == "C-z" ? "ctrl_z" : "ctrl_d"; });

// Keys that reach the terminal in parts, the next after a pause as over a
// slow link: a sequence begun is waited for whole, and a character begun
// whose rest never comes is read as a cut one (in GB18030 its lead byte
// goes, and a 0 after it is a key the menu refuses).
struct InParts {
  const char* name;
  const char* environment;
  std::vector<std::vector<std::string>> parts;  // in hex, for tmux
};
void PrintTo(const InParts& p, std::ostream* out) { *out << p.name; }

class SlowKeys : public Terminal, public ::testing::WithParamInterface<InParts> {};

TEST_P(SlowKeys, AreTakenAsTheirBytesMean) {
  start(80, 25, GetParam().environment);
  ASSERT_TRUE(until_row(24, credit));
  for (const auto& part : GetParam().parts) {
    std::vector<std::string> args = {"send-keys", "-t", "calc", "-H"};
    args.insert(args.end(), part.begin(), part.end());
    tmux(args);
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_TRUE(until_row(18, repeat_prompt));
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, SlowKeys,
    ::testing::Values(InParts{"page_up_after_its_esc_and_bracket", "LC_ALL=C.UTF-8", {{"1b", "5b"}, {"35", "7e", "30"}}},
                      InParts{"gb18030_character_cut", "LC_ALL=zh_CN.GB18030", {{"81", "30"}}}),
    by_name);

TEST_F(Terminal, BadBytesLoseOnlyThemselves) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"1"});
  tmux({"send-keys", "-t", "calc", "-H", "31", "32", "ff", "33", "34", "35", "36"});
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero 123456"));
  // a digit with no Latin-1 form shows as '?', and the number is refused
  press({"Enter", "4", "Enter", "s", "1"});
  type("\xEF\xBC\x91");
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero ?"));
  press({"Enter"});
  ASSERT_TRUE(until_row(13, " Valor inválido, digite o primeiro numero (por exemplo 2,5):"));
  // a bad byte and Ctrl+C in one write: the Ctrl+C still ends it
  tmux({"send-keys", "-t", "calc", "-H", "ff", "03"});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), "255");
}

TEST_F(Terminal, APathWithControlsDrawsNoneOfThem) {
  // a folder named to ring, clear the screen, paint red and set the title
  const fs::path folder = dir_ / "a\x1b[2Jb\x07" "c\x1b]0;x\x1b[31m";
  fs::create_directory(folder);
  fs::copy_file(program, folder / "calculadora");
  start(80, 25, "LC_ALL=C.UTF-8", (folder / "calculadora").string());
  EXPECT_TRUE(until_screen(menu_view(), Place{1, 12}));
  EXPECT_TRUE(until_title((dir_ / "a?[2Jb?c?]0;x?[31m" / "calculadora").string())) << query("#{pane_title}");
  EXPECT_EQ(query("#{window_bell_flag}"), "0");
}

TEST_F(Terminal, EscAtTheMenuRingsAndIsRefusedAtOnce) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  ASSERT_EQ(query("#{window_bell_flag}"), "0");

  auto sent = Clock::now();
  press({"Escape"});
  ASSERT_TRUE(until_row(12, "Numero Inválido"));
  // Left to its default, ncurses would hold a lone ESC for a second in case
  // a key's sequence follows.
  EXPECT_LT(Clock::now() - sent, 600ms);
  EXPECT_TRUE(until("bell", [&] { return query("#{window_bell_flag}") == "1"; }));
  EXPECT_TRUE(until_screen(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), Place{29, 18}));
}

// Scrolling keys, and the buffer row they bring to the top of the view.
struct Scroll {
  const char* name;
  std::vector<std::string> keys;
  int top;
};
void PrintTo(const Scroll& p, std::ostream* out) { *out << p.name; }

class Scrolls : public Terminal, public ::testing::WithParamInterface<Scroll> {};

TEST_P(Scrolls, TheViewMovesOverTheBufferUntilTheNextKey) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press(past_the_view);
  Rows buffer = past_the_view_buffer();
  ASSERT_TRUE(until_screen(view_from(buffer, 2), Place{2, 25}));

  press(GetParam().keys);
  ASSERT_TRUE(until_screen(view_from(buffer, GetParam().top)));

  type("2");
  buffer.back() = "72";
  EXPECT_TRUE(until_screen(view_from(buffer, 2), Place{3, 25}));
}

INSTANTIATE_TEST_SUITE_P(Keys, Scrolls,
                         ::testing::Values(Scroll{"up_a_row", {"Up"}, 1},
                                           Scroll{"up_to_the_menu_title", {"Up", "Up"}, 0},
                                           Scroll{"page_up_stops_at_the_first_row", {"PPage"}, 0},
                                           Scroll{"down_after_page_up", {"PPage", "Down"}, 1},
                                           Scroll{"page_down_stops_at_the_last_output", {"PPage", "NPage", "NPage"}, 2},
                                           Scroll{"down_stops_at_the_last_output", {"Down"}, 2},
                                           Scroll{"home_to_the_first_row", {"Home"}, 0},
                                           Scroll{"end_back_to_the_cursor", {"Up", "Up", "End"}, 2}),
                         by_name);

struct Size {
  const char* name;
  int width, height;
};
void PrintTo(const Size& p, std::ostream* out) { *out << p.name; }

class SmallTerminal : public Terminal, public ::testing::WithParamInterface<Size> {
 protected:
  ::testing::AssertionResult until_part_of(const Rows& view, Place at) {
    return Terminal::until_part_of(view, at, GetParam().width, GetParam().height);
  }
};

TEST_P(SmallTerminal, ShowsThePartOfTheViewWithTheCursor) {
  start(GetParam().width, GetParam().height);
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press({"0"});
  ASSERT_TRUE(until_part_of(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), {29, 18}));
  press({"s"});
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press(past_the_view);
  EXPECT_TRUE(until_part_of(view_from(past_the_view_buffer(), 2), {2, 25}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         ::testing::Values(Size{"one_row_short", 80, 24}, Size{"narrow_and_low", 30, 10}),
                         by_name);

class FullOrOneRowShort : public SmallTerminal {};

TEST_P(FullOrOneRowShort, RefusedEntriesKeepTheRowsOfARightFirstEntry) {
  start(GetParam().width, GetParam().height);
  press({"3"});
  ASSERT_TRUE(until_part_of(menu_view({{13, " Digite o primeiro numero"}}), {27, 13}));
  for (const char* entry : {"abc", "xyz"}) {
    type(entry);
    press({"Enter"});
  }
  const std::string refused = " Valor inválido, digite o primeiro numero (por exemplo 2,5):";
  ASSERT_TRUE(until_part_of(menu_view({{13, refused}}), {62, 13}));
  type("2,5");
  press({"Enter"});
  type("4");
  press({"Enter"});
  EXPECT_TRUE(until_part_of(menu_view({{13, refused + " 2,5"},
                                       {14, " Digite o segundo numero 4"},
                                       {15, " Resultado =       6.50"},
                                       {18, repeat_prompt}}),
                            {29, 18}));
}

TEST_P(FullOrOneRowShort, TheShellPromptGetsARowOfItsOwnAfterTheEnd) {
  start(GetParam().width, GetParam().height);
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press({"C-c"});
  ASSERT_TRUE(until_end());
  // the credit stood on the last row of an 80 by 24 terminal
  Rows last = menu_view();
  last.resize(24);
  if (GetParam().height == 24) last.erase(last.begin());
  last.resize(static_cast<std::size_t>(GetParam().height));
  EXPECT_TRUE(until_screen(last));
  EXPECT_EQ(recorded("status"), "255");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullOrOneRowShort,
                         ::testing::Values(Size{"full", 80, 25}, Size{"one_row_short", 80, 24}),
                         by_name);

// Right and Left reach the columns a narrow window cuts; the next key that
// types brings the window back to the cursor.
TEST_F(Terminal, RightAndLeftReachEveryColumnOfANarrowWindow) {
  start(60, 25);
  ASSERT_TRUE(until_part_of(menu_view(), Place{1, 12}, 60, 25));
  press({"Right"});
  Rows right;
  for (const std::string& row : menu_view()) right.push_back(columns(row, 20, 60));
  ASSERT_TRUE(until_screen(right));
  EXPECT_EQ(capture().at(23).substr(29), "Autor:Equipe Calculadora");
  press({"Left"});
  ASSERT_TRUE(until_part_of(menu_view(), Place{1, 12}, 60, 25));
  press({"Right"});
  ASSERT_TRUE(until_screen(right));
  press({"0"});
  EXPECT_TRUE(until_part_of(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), Place{29, 18}, 60, 25));
}

TEST_F(Terminal, ResizedWhileWaitingRedrawsAtOnceAndLosesNothing) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press(past_the_view);
  // the 7 made a number that takes the cursor past column 60, so that a
  // narrow terminal shows a part of the view further right than tmux would keep
  const std::string digits = "." + std::string(62, '0');
  type(digits);
  Rows buffer = past_the_view_buffer();
  buffer.back() += digits;
  const Rows view = view_from(buffer, 2);
  const Place at{65, 25};
  ASSERT_TRUE(until_screen(view, at));

  // Each size from the one before: what tmux keeps of the old screen is
  // never the new one, so no key may come before the check.
  for (auto [width, height] : {std::pair{60, 20}, {80, 24}, {100, 30}, {80, 25}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    resize(width, height);
    if (width >= 80 && height >= 25) {
      Rows top_left = view;
      top_left.resize(static_cast<std::size_t>(height));
      EXPECT_TRUE(until_screen(top_left, at));
    } else {
      EXPECT_TRUE(until_part_of(view, at, width, height));
    }
  }

  press({"Enter"});
  type("4");
  press({"Enter"});
  buffer.push_back(" Digite o segundo numero 4");
  buffer.push_back(" Resultado=     28.00");
  // the result stands on the bottom row: the prompt goes below it
  buffer.push_back(repeat_prompt);
  EXPECT_TRUE(until_screen(view_from(buffer, 5), Place{29, 25}));
}

}  // namespace
